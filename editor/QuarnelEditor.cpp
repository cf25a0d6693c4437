/*
 * Keeps the widgets in step with the processor. A timer tick runs RefreshDisplays, which drains
 * the editor queue; a drained change arrives in ParamChanged and is set on the bound widgets
 * without notification, so it does not go back as a new edit. The same pass rewrites the info
 * label, the warning flags and the top bar from the filter's present state.
 */
#include "editor/QuarnelEditor.h"

#include "editor/LookAndFeel.h"

namespace Quarnel {

// The widgets are left to the derived constructor. There is one Controls entry for each parameter
// from the start, since ControlsOf indexes without a check. The lambda needs only filter, which is
// declared before layout and so is set by then.
QuarnelEditor::QuarnelEditor(QuarnelFilter& filter)
    : AudioProcessorEditor(filter), filter(filter),
      layout([this](int index) -> const ConvertValue& { return ConverterOf(index); }),
      controls(static_cast<size_t>(filter.GetNumParams())) {
    LookAndFeel_V3_Quarnel::Install();
    setOpaque(true);
    setWantsKeyboardFocus(false);

    // A press on the bare panel is for the editor.
    content.setInterceptsMouseClicks(false, true);
    addAndMakeVisible(content);
    // Added after the content, so that the corner lies above the panel and can still be grabbed.
    addAndMakeVisible(resizer);
}

QuarnelEditor::~QuarnelEditor() {
    filter.editorBeingDeleted(this);
}

void QuarnelEditor::Shutdown() {
    stopTimer();
    ReleaseTriggers();
    for (const Controls& bound : controls)
        if (bound.slider != nullptr)
            bound.slider->EndGestures();
    gestures.EndAllDrags();
    // No new press may start a gesture or a menu while CloseAll lets messages through.
    setInterceptsMouseClicks(false, false);
    popups.CloseAll();
}

const ConvertValue& QuarnelEditor::ConverterOf(int index) const {
    return *filter.GetParam(index).GetConverter();
}

void QuarnelEditor::ParamChanged(int index, float normalised) {
    const Controls& bound = ControlsOf(index);
    if (bound.slider != nullptr) {
        // A macro's converter and default value are those of the parameter that it stands for at the moment.
        bound.slider->SetConverter(&ConverterOf(index));
        bound.slider->SetDefaultValue(filter.getParameterDefaultValue(filter.GetHostParameterIndex(index)));
        bound.slider->SetNormalised(normalised, juce::dontSendNotification);
    }
    if (bound.button != nullptr)
        bound.button->SetNormalised(normalised, juce::dontSendNotification);
}

// A widget repaints only when it is given something new, so none of this costs a repaint while nothing changes.
void QuarnelEditor::RefreshDisplays() {
    SetGuiScale(filter.GetSettings().guiScale, false);
    filter.GetEditorQueue().Drain(*this);
    common.info->SetTextWithPrefix(filter.getParameterName(infoIndex) + ": " + filter.getParameterText(infoIndex));
    RefreshIoCheck();
    RefreshTopBar();
}

void QuarnelEditor::RefreshTopBar() {
    const auto& preset = filter.GetCurrentPreset();
    common.preset->SetPresetName(preset.GetName(), preset.IsModified());
    common.compare->setToggleState(filter.GetSettings().abIndex != 0, juce::dontSendNotification);
    common.oversampling->setButtonText(GetOversamplingText());

    const int inputs = filter.getInputChannelCount(), outputs = filter.getOutputChannelCount();
    // Without outputs the label keeps its last text. Four inputs and two outputs give "Stereo SC",
    // one of each gives "Mono".
    if (outputs > 0)
        common.channels->SetTextWithPrefix(juce::String(outputs == 1 ? "Mono" : "Stereo") +
                                           (inputs > outputs ? " SC" : ""));
}

void QuarnelEditor::RefreshIoCheck() {
    const auto& settings = filter.GetSettings();
    common.checkIo->SetFlags(settings.checkIo, settings.inputError, settings.outputError);
}

void QuarnelEditor::ClearIoWarnings() {
    auto& settings = filter.GetSettings();
    settings.inputError = false;
    settings.outputError = false;
    RefreshIoCheck();
}

void QuarnelEditor::LabelClicked(QnLabel* label) {
    if (label == common.checkIo)
        ClearIoWarnings();
}

} // namespace Quarnel
