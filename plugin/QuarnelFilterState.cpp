// Presets as a whole, and the host's state chunk.

#include "plugin/QuarnelFilter.h"

#include "params/Literal.h"
#include "plugin/DocumentRoot.h"
#include "plugin/XmlReader.h"

#include <algorithm>

namespace Quarnel {
namespace {

// The chunk's root holds a container, and that holds the settings, slot A and slot B.
constexpr EncodedLiteral ContainerTag = "State", SettingsTag = "Settings";

// The counterpart of copyXmlToBinary, which writes a marker, the length of the text, and the text.
std::unique_ptr<juce::XmlElement> ParseChunk(const void* data, int size) {
    constexpr std::uint32_t Marker = 0x21324356;
    constexpr int HeaderSize = 8;
    if (data == nullptr || size <= HeaderSize || juce::ByteOrder::littleEndianInt(data) != Marker)
        return nullptr;
    const auto* const bytes = static_cast<const char*>(data);
    const std::size_t length = juce::ByteOrder::littleEndianInt(bytes + sizeof Marker);
    return ParseXml(bytes + HeaderSize, std::min<std::size_t>(length, size - HeaderSize));
}

// An item's text reads back as the middle of its range. Where the initial value lies elsewhere in that range, the host
// would find an untouched parameter changed by saving and reloading.
void KeepInitialValue(const Param& param, const QuarnelPreset& initial, QuarnelPreset& restored) {
    const int index = param.GetIndex();
    const ConvertValue& converter = *param.GetConverter();
    if (converter.FromNormalised(restored.GetValue(index)) == converter.FromNormalised(initial.GetValue(index)))
        restored.SetValueUncounted(index, initial.GetValue(index));
}

} // namespace

void QuarnelFilter::ApplyCurrentPreset(bool restore) {
    {
        const juce::ScopedLock lock(applyLock);
        SendCurrentPreset(restore);
    }
    updateHostDisplay(ChangeDetails().withParameterInfoChanged(true).withProgramChanged(true));
}

void QuarnelFilter::SendCurrentPreset(bool restore) {
    // A restored state sets every value; a preset leaves the locked ones alone.
    const auto isLocked = [restore](const Param& param) { return !restore && param.IsPresetLocked(); };

    // The values are sent from a copy, since sending one may write others into the current preset.
    QuarnelPreset& live = GetProgramSlot(LiveCopy);
    {
        const juce::ScopedLock lock(presetLock);
        QuarnelPreset& current = GetCurrentPreset();
        for (int index = 0; index < GetNumParams(); ++index) {
            if (isLocked(*params[index]))
                current.SetValueUncounted(index, params[index]->GetValue());
            live.SetValueUncounted(index, current.GetValue(index));
        }
    }

    for (int index = 0; index < GetNumParams(); ++index)
        if (Param& param = *params[index]; param.HasOwnIndex() && !isLocked(param))
            param.SetNormalisedForced(live.GetValue(index), false);
    presetsSent = presetsSent + 1;
}

// A preset that is being sent takes the values back from the parameters. Another must not become current meanwhile.
void QuarnelFilter::SwitchCompareSlot() {
    {
        const juce::ScopedLock sending(applyLock), lock(presetLock);
        GetSettings().abIndex = GetSettings().abIndex == SlotA ? SlotB : SlotA;
    }
    ApplyCurrentPreset(false);
}

void QuarnelFilter::CopyPreset(const QuarnelPreset& from, QuarnelPreset& to) {
    const juce::ScopedLock sending(applyLock), lock(presetLock);
    to.Assign(from);
}

std::unique_ptr<juce::XmlElement> QuarnelFilter::CreatePresetXml(const QuarnelPreset& preset) {
    auto root = CreateDocumentRoot();
    const juce::ScopedLock lock(presetLock);
    preset.Write(*root);
    return root;
}

bool QuarnelFilter::LoadPresetXml(std::unique_ptr<juce::XmlElement> document, QuarnelPreset& target) {
    if (document == nullptr || !IsOwnDocument(*document))
        return false;
    const auto preset = ReadPreset(FindChild(*document, QuarnelPreset::Tag));
    if (preset != nullptr)
        CopyPreset(*preset, target);
    return preset != nullptr;
}

// Null when the element is missing or refused.
std::unique_ptr<QuarnelPreset> QuarnelFilter::ReadPreset(const juce::XmlElement* element) {
    auto preset = GetInitPreset().Clone();
    return element != nullptr && preset->Read(*element) ? std::move(preset) : nullptr;
}

void QuarnelFilter::getStateInformation(juce::MemoryBlock& chunk) {
    const juce::ScopedLock lock(presetLock);
    SaveStateXml(chunk);
    ClearSlotChanges();
}

// The chunk is read and applied in one turn, so that another restore cannot send its values in between.
void QuarnelFilter::setStateInformation(const void* data, int size) {
    bool restored = false;
    {
        const juce::ScopedLock lock(applyLock);
        restored = RestoreStateXml(data, size);
        if (restored) {
            SendCurrentPreset(true);
            ClearSlotChanges();
        }
    }
    if (restored) {
        updateHostDisplay(ChangeDetails().withParameterInfoChanged(true).withProgramChanged(true));
        UpdateLatency();
    }
    reset();
}

void QuarnelFilter::SaveStateXml(juce::MemoryBlock& chunk) {
    const auto root = CreateDocumentRoot();
    juce::XmlElement& container = AddSection(*root, DecodeLiteral(ContainerTag));
    GetSettings().WriteStateXml(AddSection(container, DecodeLiteral(SettingsTag)));
    GetProgramSlot(SlotA).Write(container);
    GetProgramSlot(SlotB).Write(container);
    copyXmlToBinary(*root, chunk);
}

bool QuarnelFilter::RestoreStateXml(const void* data, int size) {
    const auto root = ParseChunk(data, size);
    const auto* const container =
        root && IsOwnDocument(*root) ? FindChild(*root, DecodeLiteral(ContainerTag)) : nullptr;
    const auto* const first = container ? FindChild(*container, QuarnelPreset::Tag) : nullptr;
    if (first == nullptr)
        return false;
    const auto a = ReadPreset(first), b = ReadPreset(FindNextSibling(*first, QuarnelPreset::Tag));
    if (a == nullptr || b == nullptr)
        return false;
    for (QuarnelPreset* const preset : {a.get(), b.get()})
        KeepInitialValue(*params[ParamIndex::Lfo2Pattern], GetInitPreset(), *preset);

    const juce::ScopedLock lock(presetLock);
    if (const juce::XmlElement* const settings = FindChild(*container, DecodeLiteral(SettingsTag)))
        GetSettings().ReadStateXml(*settings);
    CopyPreset(*a, GetProgramSlot(SlotA));
    CopyPreset(*b, GetProgramSlot(SlotB));
    return true;
}

void QuarnelFilter::ClearSlotChanges() {
    GetProgramSlot(SlotA).ClearChanges();
    GetProgramSlot(SlotB).ClearChanges();
}

} // namespace Quarnel
