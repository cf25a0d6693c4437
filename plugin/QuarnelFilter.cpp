// Start-up and the settings file.

#include "plugin/QuarnelFilter.h"

#include "params/Literal.h"
#include "plugin/DocumentRoot.h"
#include "plugin/XmlFile.h"

namespace Quarnel {
namespace {

// The instances of a process take turns at the settings file, so that none undoes what another has just saved.
juce::CriticalSection settingsFileLock;

} // namespace

QuarnelFilter::QuarnelFilter() {
    params.SetNextListener(this);
    InitDataFolders();
}

// Without its folders an instance does all but load and save files.
bool QuarnelFilter::InitDataFolders() {
    presetLocation.Exchange(folders.presets.getFullPathName());

    // One by one, because another instance may be making the same folders.
    for (const juce::File& folder : {folders.product.getParentDirectory(), folders.product, folders.presets})
        folder.createDirectory();
    return folders.presets.isDirectory();
}

void QuarnelFilter::Initialise() {
    InitPresets();
    InitSettings();
    LoadStartUpPresets();
    ClearSlotChanges();
    GetDefaultPreset().ClearChanges();

    // The engine and the editor have heard of no value yet.
    for (Param* param : params)
        param->Refresh();
}

void QuarnelFilter::InitPresets() {
    QuarnelPreset& init = GetInitPreset();
    for (int index = 0; index < GetNumParams(); ++index)
        init.SetValue(index, params[index]->GetValue());
    init.SetName(DecodeLiteral("Init"));
    init.SetVersion(Identity::VersionText);
    init.ClearChanges();

    CopyPreset(init, GetDefaultPreset());
    for (int slot = 0; slot < NumSlots; ++slot)
        CopyPreset(init, GetProgramSlot(slot));
}

void QuarnelFilter::InitSettings() {
    QuarnelSettings& settings = GetSettings();
    if (const juce::ScopedLock lock(settingsFileLock); LoadSettingsFile(settings) && settings.saveNeeded)
        SaveSettingsFile(settings);

    if (juce::File::isAbsolutePath(settings.presetLocation) && juce::File(settings.presetLocation).existsAsFile())
        presetLocation.Exchange(settings.presetLocation);
    if (juce::PluginHostType().isPremiere())
        settings.hostPrograms = false;
    numPrograms = settings.hostPrograms ? 1 : 0;
    UpdateLatency();
}

// A compare slot starts with its own file if it has one, and else with the default preset.
void QuarnelFilter::LoadStartUpPresets() {
    const bool loadedA = LoadStartUpPreset(folders.slotA, GetProgramSlot(SlotA));
    const bool loadedB = LoadStartUpPreset(folders.slotB, GetProgramSlot(SlotB));
    if (loadedA || loadedB)
        ApplyCurrentPreset(true);
    if ((loadedA && loadedB) || !LoadStartUpPreset(folders.defaultPreset, GetDefaultPreset()))
        return;

    if (!loadedA)
        CopyPreset(GetDefaultPreset(), GetProgramSlot(SlotA));
    if (!loadedB)
        CopyPreset(GetDefaultPreset(), GetProgramSlot(SlotB));
    ApplyCurrentPreset(true);
}

bool QuarnelFilter::LoadStartUpPreset(const juce::File& file, QuarnelPreset& target) {
    if (!LoadPresetXml(ParseXmlFile(file), target))
        return false;
    target.SetName(file.getFileNameWithoutExtension());
    return true;
}

bool QuarnelFilter::LoadSettingsFile(QuarnelSettings& settings) const {
    const juce::ScopedLock lock(settingsFileLock);
    const auto root = ParseXmlFile(folders.settingsFile);
    if (root != nullptr)
        settings.ReadSettingsXml(*root);
    else
        settings.saveNeeded |= !folders.settingsFile.existsAsFile();
    return root != nullptr;
}

// A settings file that is there but is not ours to read may be the user's from another version, or damaged: it is
// never written over, but kept under a name of its own.
bool QuarnelFilter::IsSettingsFileUnreadable() const {
    if (!folders.settingsFile.existsAsFile())
        return false;
    const auto root = ParseXmlFile(folders.settingsFile);
    return root == nullptr || !IsOwnDocument(*root);
}

bool QuarnelFilter::KeepUnreadableSettingsAside() const {
    if (!IsSettingsFileUnreadable())
        return true;
    return folders.settingsFile.moveFileTo(folders.settingsUnreadable.getNonexistentSibling(false));
}

// The backup stays behind only when the writing fails.
bool QuarnelFilter::SaveSettingsFile(const QuarnelSettings& settings) const {
    const juce::ScopedLock lock(settingsFileLock);
    if (!KeepUnreadableSettingsAside())
        return false;
    if (folders.settingsFile.existsAsFile())
        folders.settingsFile.copyFileTo(folders.settingsBackup);

    const auto root = CreateDocumentRoot();
    settings.WriteSettingsXml(*root);
    if (!WriteXmlFile(*root, folders.settingsFile))
        return false;
    if (folders.settingsBackup.existsAsFile())
        folders.settingsBackup.deleteFile();
    return true;
}

void QuarnelFilter::SetPresetLocation(const juce::File& location) {
    presetLocation.Exchange(location.getFullPathName());

    // This instance's own settings stay out of the file until the user saves them, unless the file has none to give.
    const juce::ScopedLock lock(settingsFileLock);
    QuarnelSettings stored;
    if (IsSettingsFileUnreadable())
        stored = GetSettings();
    else
        LoadSettingsFile(stored);
    stored.presetLocation = location.getFullPathName();
    SaveSettingsFile(stored);
}

} // namespace Quarnel
