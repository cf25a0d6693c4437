#include "editor/MenuIds.h"
#include "editor/PresetFiles.h"
#include "editor/QuarnelEditor.h"
#include "params/Literal.h"
#include "plugin/XmlFile.h"

namespace Quarnel {
namespace {

using Dialog = juce::FileBrowserComponent;

// Holds a backup of the current preset while the open dialog is up.
constexpr int BackupSlot = QuarnelFilter::LiveCopy;

bool IsPresetPath(const juce::String& path) {
    return juce::File::createFileWithoutCheckingPath(path).hasFileExtension(PresetExtension);
}

} // namespace

int QuarnelEditor::BuildPresetsMenu(juce::PopupMenu& menu) {
    const auto files = FindPresetFiles(filter.GetPresetsFolder());
    if (!files.empty())
        presetFiles = AddPresetSubmenus(menu, files, MenuId::FirstPreset);
    return static_cast<int>(files.size());
}

void QuarnelEditor::LoadPresetFile(const juce::File& file) {
    auto& preset = filter.GetCurrentPreset();
    if (!filter.LoadPresetXml(ParseXmlFile(file), preset))
        return;
    preset.SetName(file.getFileNameWithoutExtension());
    preset.ClearChanges();
    filter.ApplyCurrentPreset(false);
}

// The location moves even to a file that cannot be loaded, so that the arrows get past it.
void QuarnelEditor::GoToPresetFile(const juce::File& file) {
    filter.SetPresetLocation(file);
    LoadPresetFile(file);
    filter.updateHostDisplay();
}

void QuarnelEditor::StepPreset(int delta) {
    if (const auto file =
            StepThroughFiles(FindPresetFiles(filter.GetPresetsFolder()), filter.GetPresetLocation(), delta))
        GoToPresetFile(*file);
}

bool QuarnelEditor::isInterestedInFileDrag(const juce::StringArray& files) {
    return std::ranges::any_of(files, IsPresetPath);
}

void QuarnelEditor::filesDropped(const juce::StringArray& files, int, int) {
    if (const auto path = std::ranges::find_if(files, IsPresetPath); path != files.end())
        LoadPresetFile(*path);
}

void QuarnelEditor::OpenPresetFile() {
    presetsSentAtOpen = filter.CountPresetsSent();
    filter.CopyPreset(filter.GetCurrentPreset(), filter.GetProgramSlot(BackupSlot));
    popups.ChooseFile(DecodeLiteral("Open Preset"), filter.GetPresetLocation(), PresetPattern,
                      Dialog::openMode | Dialog::canSelectFiles, [this](const juce::File& file) { FileChosen(file); });
}

void QuarnelEditor::FileChosen(const juce::File& chosen) {
    if (chosen != juce::File()) {
        GoToPresetFile(chosen.withFileExtension(PresetExtension));
    } else {
        // Any preset sent meanwhile, by the host's restore or the compare button, has overwritten the backup's values
        // and may have made the other slot current. The backup would bring back its name and patterns over them.
        if (filter.CountPresetsSent() == presetsSentAtOpen)
            filter.CopyPreset(filter.GetProgramSlot(BackupSlot), filter.GetCurrentPreset());
        filter.ApplyCurrentPreset(false);
    }
}

void QuarnelEditor::SavePresetAs() {
    popups.ChooseFile(DecodeLiteral("Save Preset"),
                      SuggestPresetFile(filter.GetPresetLocation(), filter.GetCurrentPreset().GetName()), PresetPattern,
                      Dialog::saveMode | Dialog::canSelectFiles | Dialog::warnAboutOverwriting,
                      [this](const juce::File& file) { SaveFileChosen(file); });
}

void QuarnelEditor::SaveFileChosen(const juce::File& chosen) {
    if (chosen == juce::File())
        return;

    // The dialog has warned of the file that was chosen, but not of one that only our extension leads to.
    const juce::File file = chosen.withFileExtension(PresetExtension);
    if (file == chosen || !file.exists())
        SavePresetFile(file);
    else
        popups.Confirm(DecodeLiteral("Save Preset"), file.getFileName() + DecodeLiteral(" already exists. Replace it?"),
                       DecodeLiteral("Replace"), [this, file] { SavePresetFile(file); });
}

// The preset takes the file's name only once the file is written.
void QuarnelEditor::SavePresetFile(const juce::File& file) {
    auto& preset = filter.GetCurrentPreset();
    const juce::String name = file.getFileNameWithoutExtension();
    const auto document = filter.CreatePresetXml(preset);
    document->getChildByName("Preset")->setAttribute("Name", name);
    if (!WriteXmlFile(*document, file))
        return;

    preset.SetName(name);
    preset.ClearChanges();
    filter.updateHostDisplay();
    filter.SetPresetLocation(file);
}

void QuarnelEditor::CopyPresetToClipboard() {
    juce::SystemClipboard::copyTextToClipboard(filter.CreatePresetXml(filter.GetCurrentPreset())->toString());
}

void QuarnelEditor::PastePresetFromClipboard() {
    filter.LoadPresetXml(ParseXml(juce::SystemClipboard::getTextFromClipboard()), filter.GetCurrentPreset());
    filter.ApplyCurrentPreset(false);
}

void QuarnelEditor::CopyPresetToOtherSlot() {
    auto& other = filter.GetOtherPreset();
    filter.CopyPreset(filter.GetCurrentPreset(), other);
    other.SetName(other.GetName() + " Copy");
}

void QuarnelEditor::SaveDefaultPreset() {
    filter.SaveSettingsFile(filter.GetSettings());
    WriteXmlFile(*filter.CreatePresetXml(filter.GetCurrentPreset()), filter.GetDefaultPresetFile());
}

void QuarnelEditor::ShowRenamePopup() {
    const juce::Font& font = common.preset->GetCaptionFont(); // in the panel's units, twice those of a window at 100 %
    common.preset->setVisible(false);
    popups.ShowTextEntry(RenamePopupName, *this, *common.preset, font.withHeight(font.getHeight() / 2),
                         filter.GetCurrentPreset().GetName());
}

void QuarnelEditor::RenamePreset(const juce::String& name) {
    if (name.isEmpty())
        return;
    filter.GetCurrentPreset().SetName(juce::File::createLegalFileName(name));
    filter.updateHostDisplay();
}

} // namespace Quarnel
