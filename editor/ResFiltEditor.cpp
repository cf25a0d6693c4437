/*
 * Shows the state of the engine and adds what the common binding of widgets does not cover. A
 * parameter change passes through ParamChanged, which sets the radio buttons and the display
 * before the base class sets the filed widgets. On a timer tick the base class drains the queue
 * first, then the display, the LEDs and the matrix buttons are refreshed from data fetched from
 * the engine. Buttons are found by item number and LEDs by their place in LedTable.
 */
#include "editor/ResFiltEditor.h"

#include "editor/LedTable.h"
#include "editor/MenuIds.h"
#include "params/Literal.h"

namespace Quarnel {
namespace {

using View = QnModVisualiser::View;

// A cell of the matrix is in use from this depth on.
constexpr float SmallestDepth = 0.001f;

// With 0.2 on the left and 0.7 on the right, Louder gives 0.7 and Left gives 0.2.
double LevelOf(Pair levels, LedRow::Side side) {
    if (side == LedRow::Louder)
        return std::max(levels.Left(), levels.Right());
    return side == LedRow::Left ? levels.Left() : levels.Right();
}

} // namespace

juce::AudioProcessorEditor* ResFiltFilter::createEditor() {
    return new ResFiltEditor(*this);
}

ResFiltEditor::ResFiltEditor(ResFiltFilter& filter) : QuarnelEditor(filter), resFilt(filter) {
    CreateControls();
}

ResFiltEditor::~ResFiltEditor() {
    // Called here and not in the base destructor, because a refresh or a parameter change that
    // still arrives needs this class's display, LEDs and button lists.
    Shutdown();
}

juce::String ResFiltEditor::GetAboutText() const {
    return DecodeLiteral("Drag a knob up or down, or turn the mouse wheel over it. Ctrl-click it for its default.\n"
                         "Double-click a knob to type a value, or its scale to jump to a mark.\n") +
           DecodeLiteral("Select a destination to set its depths, and click its icon to switch its modulation.\n"
                         "While the display shows LFO 2, draw in it to edit the steps.");
}

void ResFiltEditor::AddMenuItems(juce::PopupMenu& menu) {
    menu.addItem(MenuId::LockPad, "Lock Pad", true, filter.GetSettings().lockPad);
}

bool ResFiltEditor::HandleMenuItem(int id) {
    if (id == MenuId::LockPad)
        filter.GetSettings().lockPad = !filter.GetSettings().lockPad;
    return false;
}

int ResFiltEditor::ItemOf(int index, float normalised) const {
    // Adding a half before the cast rounds to the nearest item, so a converted value of 2.9998
    // gives item 3 and not 2. This holds for values from zero up.
    return static_cast<int>(ConverterOf(index).FromNormalised(normalised) + 0.5f);
}

void ResFiltEditor::ParamChanged(int index, float normalised) {
    const auto select = [&](const auto& buttons) {
        // Without notification the choice is not sent back as an edit. The radio group switches
        // the previous button off.
        buttons[static_cast<size_t>(ItemOf(index, normalised))]->setToggleState(true, juce::dontSendNotification);
    };
    switch (index) {
        case ParamIndex::Lfo2Pattern: display->modVisualiser.SetPattern(ItemOf(index, normalised)); break;
        case ParamIndex::Lfo2Steps: display->modVisualiser.SetStepCount(ItemOf(index, normalised)); break;
        case ParamIndex::SourceView: select(sourceButtons); break;
        case ParamIndex::DestSelect: select(destButtons); break;
    }

    // These go by the parameter, since the engine hears of a preset only with its next block.
    if (index == ParamIndex::Lfo2Active || index == ParamIndex::SourceView) {
        const bool shown = View{resFilt.GetSourceView()} == View::Lfo2 && IsSwitchedOn(ParamIndex::Lfo2Active);
        ControlsOf(ParamIndex::Lfo2Pattern).slider->setVisible(shown);
        ControlsOf(ParamIndex::Lfo2Steps).slider->setVisible(shown);
    }
    // The two selectors handled above also have sliders, whose value is set here.
    QuarnelEditor::ParamChanged(index, normalised);
}

void ResFiltEditor::RefreshDisplays() {
    QuarnelEditor::RefreshDisplays();
    RefreshFilterDisplay();
    RefreshModDisplay();
    RefreshLeds();
    RefreshMatrixButtons();
}

void ResFiltEditor::RefreshFilterDisplay() {
    StageView lowPass, highPass;
    MiscView misc;
    resFilt.GetEngine().GetVisualiserData(&lowPass, &highPass, &misc);
    display->SetData(lowPass, highPass, misc);
}

void ResFiltEditor::RefreshModDisplay() {
    ResFilt& engine = resFilt.GetEngine();
    const int source = resFilt.GetSourceView();
    // "Off" comes after the last source, so the range check must precede the question to the
    // engine. A source that is selected but not active shows as Off too.
    const View view = source < ModSourceCount && engine.IsSourceActive(ModSource{source}) ? View{source} : View::Off;

    QnModVisualiser& scope = display->modVisualiser;
    scope.SetView(view);
    switch (view) {
        case View::Lfo1: return scope.SetLfo1Data(engine.GetLfo1().GetParamsVis());
        case View::Lfo2: return scope.SetLfo2Data(engine.GetLfo2().GetParamsVis());
        case View::Env1: return scope.SetEnv1History(engine.GetEnvHistory1(), engine.GetEnvHistoryPos());
        case View::Env2: return scope.SetEnv2History(engine.GetEnvHistory2(), engine.GetEnvHistoryPos());
        case View::Fm: return scope.SetFmHistory(engine.GetFmHistory(), engine.GetFmHistoryPos());
        case View::Off: return;
    }
}

void ResFiltEditor::RefreshLeds() {
    LedLevels levels;
    resFilt.GetEngine().CopyLedLevels(levels);
    for (size_t i = 0; i < leds.size(); ++i) {
        const LedRow& row = LedTable[i];
        const double level = LevelOf(levels[row.meter], row.side);
        // A row without a unipolar switch shows a single level. The others get a lower and an
        // upper level, with a flag that is true while the switch is off.
        if (row.unipolarParameter == NoParameter)
            leds[i]->SetNormalised(level, juce::dontSendNotification);
        else
            leds[i]->SetLevels(!IsSwitchedOn(row.unipolarParameter), LevelOf(levels[row.minimum], row.side), level);
    }
}

// While the selected source or destination is held down, the other ends of its connections light up.
void ResFiltEditor::RefreshMatrixButtons() {
    ModDepths depths;
    DestActive active;
    resFilt.GetEngine().CopyModDepths(depths);
    resFilt.GetEngine().CopyDestActive(active);

    const auto selectedSource = static_cast<size_t>(resFilt.GetSourceView());
    const auto selectedDest = static_cast<size_t>(resFilt.GetDestSelect());
    // "Off" has a button, though a hidden one, so this index is valid for it as well. It matches
    // no source in the loops below.
    const bool sourceHeld = sourceButtons[selectedSource]->isDown(), destHeld = destButtons[selectedDest]->isDown();

    struct Use {
        bool used = false, highlighted = false;
    };
    std::array<Use, ModSourceCount> sources;
    std::array<Use, ModDestCount> dests;
    // The sign of a depth does not matter. If Lfo 1 drives Shift at -0.3, both count as used;
    // holding Lfo 1 while it is the selected source lights Shift, and holding Shift while it is
    // the selected destination lights Lfo 1.
    for (size_t dest = 0; dest < dests.size(); ++dest)
        for (size_t source = 0; source < sources.size(); ++source)
            if (std::abs(depths[dest][source]) >= SmallestDepth) {
                sources[source].used = dests[dest].used = true;
                // Or-ed in, since a later source of the same destination would otherwise clear the
                // highlight.
                dests[dest].highlighted |= sourceHeld && source == selectedSource;
                sources[source].highlighted |= destHeld && dest == selectedDest;
            }

    // Runs over the sources and not the buttons, which leaves out "Off".
    for (size_t source = 0; source < sources.size(); ++source)
        sourceButtons[source]->SetFlags(sources[source].used, sources[source].highlighted);
    for (size_t dest = 0; dest < dests.size(); ++dest)
        destButtons[dest]->SetFlags(dests[dest].used, dests[dest].highlighted, active[dest]);
}

} // namespace Quarnel
