#include "plugin/presets/QuarnelPreset.h"

#include "plugin/Identity.h"
#include "plugin/Tuples.h"
#include "plugin/XmlReader.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>

namespace Quarnel {
namespace {

constexpr char ParametersTag[] = "Parameters", NameAttribute[] = "Name", VersionAttribute[] = "Version";

// Floats in the order of their values, as integers.
std::int64_t OrderOf(float value) {
    const auto bits = std::bit_cast<std::int32_t>(value);
    return bits < 0 ? std::int64_t{INT32_MIN} - bits : bits;
}

float FloatOf(std::int64_t order) {
    return std::bit_cast<float>(static_cast<std::int32_t>(order < 0 ? INT32_MIN - order : order));
}

// The plain values, as orders, that the converter takes to this normalised value. None when first > last.
struct PlainRange {
    std::int64_t first, last;
};

PlainRange FindPlainValues(const ConvertValue& converter, float normalised) {
    const float ends[] = {converter.FromNormalised(0), converter.FromNormalised(1)};
    const bool rising = ends[0] <= ends[1];
    const float wanted = rising ? normalised : -normalised;
    const auto normalisedAt = [&](std::int64_t order) {
        const float value = converter.ToNormalised(FloatOf(order));
        return rising ? value : -value;
    };

    // The first plain value whose normalised value reaches the one wanted, or goes beyond it.
    const auto firstReaching = [&](bool beyond) {
        std::int64_t low = OrderOf(std::min(ends[0], ends[1])), high = OrderOf(std::max(ends[0], ends[1])) + 1;
        while (low < high) {
            const std::int64_t middle = low + (high - low) / 2;
            const float value = normalisedAt(middle);
            (beyond ? value > wanted : value >= wanted) ? high = middle : low = middle + 1;
        }
        return low;
    };
    const std::int64_t first = firstReaching(false), last = firstReaching(true) - 1;
    return first <= last && normalisedAt(first) == wanted ? PlainRange{first, last} : PlainRange{1, 0};
}

// The text of a value. The plain value is a rounding of the normalised one, and its text may read back as a
// neighbour, which reads back as another with the save that follows, and so on. Where the converter has plain values
// that read back exactly, the text of the one nearest is written instead.
void WriteValueText(const ConvertValue& converter, float normalised, StringFixed& text) {
    constexpr int MaxTries = 16;
    const auto readsBack = [&](float plain) {
        converter.ValueToText(text, plain, true);
        return converter.ToNormalised(converter.TextToValue(text.GetChars())) == normalised;
    };
    const float plain = converter.FromNormalised(normalised);
    if (readsBack(plain))
        return;

    const auto [first, last] = FindPlainValues(converter, normalised);
    if (first <= last) {
        const std::int64_t nearest = std::clamp(OrderOf(plain), first, last);
        for (int distance = 0; distance < MaxTries; ++distance)
            for (const std::int64_t order : {nearest - distance, nearest + distance})
                if (order >= first && order <= last && readsBack(FloatOf(order)))
                    return;
    }
    converter.ValueToText(text, plain, true);
}

} // namespace

bool QuarnelPreset::SetName(const juce::String& newName) {
    return CountChange(name.Exchange(newName) != newName);
}

bool QuarnelPreset::SetVersion(const juce::String& newVersion) {
    if (newVersion.equalsIgnoreCase(version.Get()))
        return false;
    version.Exchange(newVersion);
    return CountChange(true);
}

bool QuarnelPreset::SetValue(int index, float value) {
    return CountChange(values[index].Exchange(value) != value);
}

void QuarnelPreset::SetValueFromText(int index, const juce::String& text) {
    const ConvertValue& converter = GetConverter(index);
    SetValue(index, converter.ToNormalised(converter.TextToValue(text.toRawUTF8())));
}

// Two threads may count the same number twice. All that matters is whether it is above 0.
bool QuarnelPreset::CountChange(bool changed) {
    if (const int count = changeCount; changed && count < INT_MAX)
        changeCount = count + 1;
    return changed;
}

juce::XmlElement& QuarnelPreset::Write(juce::XmlElement& parent) const {
    juce::XmlElement& element = *parent.createNewChildElement(Tag);
    element.setAttribute(NameAttribute, GetName());
    element.setAttribute(VersionAttribute, Identity::VersionText);

    juce::XmlElement& parameters = *element.createNewChildElement(ParametersTag);
    for (const Param* param : *params.Get()) {
        if (!param->HasOwnIndex())
            continue;
        const ConvertValue& converter = GetWritingConverter(param->GetIndex());
        StringFixed text;
        WriteValueText(converter, values[param->GetIndex()], text);
        AddTupleText(parameters, param->GetName(), text.GetChars());
    }
    return element;
}

bool QuarnelPreset::Read(const juce::XmlElement& element) {
    const juce::XmlElement* const parameters = FindChild(element, ParametersTag);
    if (parameters == nullptr)
        return false;

    SetName(element.getStringAttribute(NameAttribute));
    SetVersion(element.getStringAttribute(VersionAttribute));
    const ParamGroup& table = *params.Get();
    for (int index = 0; index < table.GetSize(); ++index)
        if (juce::String text; GetTupleString(*parameters, table[index]->GetName(), text))
            SetValueFromText(index, text);
    Upgrade(*parameters);
    return true;
}

} // namespace Quarnel
