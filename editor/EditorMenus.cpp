/*
 * Builds the options menu and the oversampling menu and carries out what is chosen from them. A
 * choice comes back through ModalFinished as the item's id, with the source telling which menu it
 * was. Ids from the options menu go to HandleMenuItem first, then to RunOptionsItem, and what that
 * does not know ends in RunOversamplingItem, which also serves the oversampling menu. Presets,
 * scales and oversampling factors have runs of ids, in which the distance from the first id is the
 * position in the list or the exponent.
 */
#include "editor/MenuIds.h"
#include "editor/QuarnelEditor.h"
#include "params/Literal.h"
#include "plugin/FilterInstances.h"

namespace Quarnel {
namespace {

// What follows the rate in the item of each oversampling exponent.
constexpr std::array RealtimeRemarks{"", " Recommended", "", "", ""};
// The position is the exponent, and the length sets how many factors are offered and accepted:
// five for realtime, x1 to x16, and seven for rendering, x1 to x64. A new entry thus adds a menu
// item, and its id must still be free.
constexpr std::array RenderRemarks{"", "", "", " Recommended", "", " Slow", " Slow!"};

// An item's place in the table decides its id, FirstScale plus the position, so the items can be
// reordered without any change elsewhere.
struct ScaleItem {
    EncodedLiteral text;
    float scale;
};

// clang-format off
constexpr ScaleItem ScaleItems[]{
    {"Size 50 %",  0.5f},
    {"Size 75 %",  0.75f},
    {"Size 100 %", 1},
    {"Size 150 %", 1.5f},
    {"Size 200 %", 2},
};
// clang-format on

juce::String FactorText(int exponent) {
    // An exponent of 3 gives "x8".
    return "x" + juce::String(1 << exponent);
}

} // namespace

juce::PopupMenu QuarnelEditor::BuildOptionsMenu() {
    juce::PopupMenu menu, presets, oversampling;
    const auto add = [&menu](int id, const EncodedLiteral& text, bool ticked = false) {
        menu.addItem(id, DecodeLiteral(text), true, ticked);
    };

    // Without presets there is no submenu.
    if (BuildPresetsMenu(presets) > 0)
        menu.addSubMenu(DecodeLiteral("Presets"), presets);
    add(MenuId::Open, "Open Preset...");
    add(MenuId::SaveAs, "Save Preset As...");
    menu.addSeparator();
    add(MenuId::Rename, "Rename Preset");
    menu.addSeparator();
    add(MenuId::Copy, "Copy Preset");
    add(MenuId::Paste, "Paste Preset");
    // Slot 0 is A, so any other index means that B is the current one. Both texts share one id, as
    // the action is the same: from the current slot to the other.
    if (filter.GetSettings().abIndex != 0)
        add(MenuId::CopyToOtherSlot, "Copy B to A");
    else
        add(MenuId::CopyToOtherSlot, "Copy A to B");
    add(MenuId::RevealPreset, "Show Preset File");
    add(MenuId::RevealPresetsFolder, "Show Presets Folder");
    menu.addSeparator();
    // Without its own item for saving the default, since this menu has one further down.
    BuildOversamplingMenu(oversampling, false);
    menu.addSubMenu(DecodeLiteral("Oversampling"), oversampling);
    add(MenuId::CheckIo, "Check Input and Output", filter.GetSettings().checkIo);
    AddMenuItems(menu);
    add(MenuId::SaveDefault, "Save Preset and Settings as Default");
    menu.addSeparator();
    for (int id = MenuId::FirstScale; const ScaleItem& item : ScaleItems)
        add(id++, item.text);
    menu.addSeparator();
    add(MenuId::About, "About Vorlane");
    return menu;
}

// Adds the latency as a heading, then one group of factors for realtime and one for rendering. The
// ticks show the current settings.
void QuarnelEditor::BuildOversamplingMenu(juce::PopupMenu& menu, bool withSaveDefault) const {
    const auto addFactors = [&](const char* label, int firstId, std::span<const char* const> remarks, int chosen) {
        // The exponent counts along with the remarks, so an empty remark still makes an item.
        for (int exponent = 0; const char* remark : remarks) {
            menu.addItem(firstId + exponent, label + FactorText(exponent) + " " + GetRateText(exponent) + remark, true,
                         exponent == chosen);
            ++exponent;
        }
        menu.addSeparator();
    };

    const int latency = filter.getReportedLatency();
    // The heading is disabled and cannot be chosen, so its id needs no handler.
    menu.addItem(MenuId::Header,
                 latency > 0 ? "Oversampling On (Latency = " + juce::String(latency) + " samples)"
                             : "Oversampling Off (No Latency)",
                 false);
    menu.addSeparator();
    addFactors("Realtime ", MenuId::FirstRealtime, RealtimeRemarks, filter.GetSettings().oversamplingRealtime);
    addFactors("Render ", MenuId::FirstRender, RenderRemarks, filter.GetSettings().EffectiveRenderExponent());
    menu.addItem(MenuId::ApplyToAll, DecodeLiteral("Apply to All Open Instances"));
    if (withSaveDefault)
        menu.addItem(MenuId::SaveDefault, DecodeLiteral("Save as Default, with This Preset"));
}

// The rate at which the engine would run, such as "(88.2 kHz)".
juce::String QuarnelEditor::GetRateText(int exponent) const {
    const double hostRate = filter.GetPreparedRate();
    // The text follows the effective exponent, which need not be the one of the item. At 0 it says
    // "Off" and gives the host's own rate, such as "(Off 48.0 kHz)".
    const int effective = Oversampler::EffectiveExponent(hostRate, exponent);
    const double rate = hostRate * (1 << effective);
    const bool mega = rate > 999e3;
    // The rate in tenths of the unit, rounded. 88200 Hz gives 882 and so "88.2 kHz", and 1411200
    // Hz gives 14 and so "1.4 MHz".
    const auto tenths = static_cast<int>(rate / (mega ? 1e5 : 1e2) + 0.5);
    return (effective == 0 ? "(Off " : "(") + juce::String(tenths / 10) + "." + juce::String(tenths % 10) +
           (mega ? " MHz)" : " kHz)");
}

juce::String QuarnelEditor::GetOversamplingText() const {
    const int realtime = filter.GetSettings().oversamplingRealtime,
              render = filter.GetSettings().EffectiveRenderExponent();
    // Equal exponents of 2 give "OS x4", while 1 for realtime and 3 for rendering give "x2 / x8".
    return render == realtime ? "OS " + FactorText(realtime) : FactorText(realtime) + " / " + FactorText(render);
}

void QuarnelEditor::ShowOptionsMenu() {
    popups.ShowMenu(BuildOptionsMenu(), *common.preset, new QuarnelEditorCallback(ModalSource::OptionsMenu, this));
}

void QuarnelEditor::ShowOversamplingMenu() {
    juce::PopupMenu menu;
    BuildOversamplingMenu(menu, true);
    popups.ShowMenu(std::move(menu), *common.oversampling,
                    new QuarnelEditorCallback(ModalSource::OversamplingMenu, this));
}

// A dismissed menu reports 0, which is why no item may have that id. HandleMenuItem is asked about
// results of the options menu alone, and returning true there ends the matter.
void QuarnelEditor::ModalFinished(int source, int result, QuarnelEditorCallback*) {
    if (source == ModalSource::OversamplingMenu)
        RunOversamplingItem(result);
    else if (source == ModalSource::OptionsMenu && !HandleMenuItem(result))
        RunOptionsItem(result);
}

void QuarnelEditor::RunOptionsItem(int id) {
    // The single ids are matched before the runs, and each case returns, so what follows the
    // switch sees the remaining ids.
    switch (id) {
        case MenuId::Rename: return ShowRenamePopup();
        case MenuId::Open: return OpenPresetFile();
        case MenuId::SaveAs: return SavePresetAs();
        case MenuId::Copy: return CopyPresetToClipboard();
        case MenuId::Paste: return PastePresetFromClipboard();
        case MenuId::CopyToOtherSlot: return CopyPresetToOtherSlot();
        case MenuId::CheckIo: return ToggleIoCheck();
        case MenuId::RevealPreset: return filter.GetPresetLocation().revealToUser();
        case MenuId::RevealPresetsFolder: return filter.GetPresetsFolder().revealToUser();
        case MenuId::About: return common.about->setVisible(true);
    }
    // This run is as long as the list of presets and is tested before the scales. The ids after
    // FirstPreset must therefore have room for all presets, or a preset would take the place of
    // another item. The list must also still be the one from which the menu was built.
    if (juce::isPositiveAndBelow(id - MenuId::FirstPreset, presetFiles.size()))
        GoToPresetFile(presetFiles[static_cast<size_t>(id - MenuId::FirstPreset)]);
    else if (juce::isPositiveAndBelow(id - MenuId::FirstScale, std::size(ScaleItems)))
        SetGuiScaleFromMenu(id);
    else
        RunOversamplingItem(id);
}

// An id that matches nothing here is ignored.
void QuarnelEditor::RunOversamplingItem(int id) {
    if (juce::isPositiveAndBelow(id - MenuId::FirstRealtime, RealtimeRemarks.size()))
        filter.SetRealtimeOversampling(id - MenuId::FirstRealtime);
    else if (juce::isPositiveAndBelow(id - MenuId::FirstRender, RenderRemarks.size()))
        filter.SetRenderOversampling(id - MenuId::FirstRender);
    else if (id == MenuId::ApplyToAll)
        ApplyOversamplingToAll();
    else if (id == MenuId::SaveDefault)
        SaveDefaultPreset();
}

void QuarnelEditor::ApplyOversamplingToAll() {
    // Both exponents are read before the loop and captured by value, so each instance gets the
    // same pair. The render setting is passed as stored, not as the effective exponent that the
    // menu ticks.
    const int realtime = filter.GetSettings().oversamplingRealtime, render = filter.GetSettings().oversamplingRender;
    FilterInstances::ForEach(
        [realtime, render](QuarnelFilter& instance) { instance.SetOversampling(realtime, render); });
}

void QuarnelEditor::ToggleIoCheck() {
    auto& settings = filter.GetSettings();
    settings.checkIo = !settings.checkIo;
    // Runs on either change of the setting, so that warnings from before the switch do not stay
    // on.
    ClearIoWarnings();
    repaint();
}

void QuarnelEditor::SetGuiScaleFromMenu(int id) {
    // The id must lie within the run of scales, which RunOptionsItem has checked.
    SetGuiScale(ScaleItems[id - MenuId::FirstScale].scale, false);
}

} // namespace Quarnel
