/*
 * Turns what the user does to the widgets into parameter changes. Sliders report a drag as a
 * beginning, moves and an end, while clicks, menu choices and typed values go out as single sends.
 * Clicks are sorted in buttonClicked, except for momentary buttons, which act on press and release
 * through buttonStateChanged. Value menus and text entries finish later, so they carry the
 * parameter's index with them. infoIndex remembers the parameter that was last touched or changed
 * by the widgets.
 */
#include "editor/QuarnelEditor.h"

namespace Quarnel {
namespace {

constexpr const char* EditParamPrefix = "EditParam_";
constexpr float EntryFontHeight = 16; // at a scale of 1

// The editor listens to no sliders and buttons but its own.
int IndexOf(juce::Slider* slider) {
    return static_cast<QnSlider*>(slider)->GetParameterIndex();
}

QnButton& AsOwn(juce::Button* button) {
    return *static_cast<QnButton*>(button);
}

// A button without a row, or no button at all, is no trigger.
bool IsTrigger(const QnButton* button) {
    return button != nullptr && button->GetRow() != nullptr && button->GetRow()->type == RowType::Momentary;
}

// The middle of an item's share of the normalised range.
float ItemToNormalised(int item, int items) {
    // Four items give 0.125, 0.375, 0.625 and 0.875. The middle keeps a small rounding error from
    // reaching the neighbouring item.
    return (static_cast<float>(item) + 0.5f) / static_cast<float>(items);
}

} // namespace

void QuarnelEditor::Send(int index, float value) {
    gestures.Send(index, value);
    infoIndex = index;
}

// Controls without a parameter leave infoIndex as it was.
void QuarnelEditor::ControlTouched(int index) {
    if (IsParameter(index))
        infoIndex = index;
}

void QuarnelEditor::sliderDragStarted(juce::Slider* slider) {
    gestures.BeginDrag(IndexOf(slider));
}

void QuarnelEditor::sliderValueChanged(juce::Slider* slider) {
    const int index = IndexOf(slider);
    gestures.Move(index, static_cast<float>(slider->getValue()));
    infoIndex = index;
}

void QuarnelEditor::sliderDragEnded(juce::Slider* slider) {
    gestures.EndDrag(IndexOf(slider));
}

void QuarnelEditor::buttonClicked(juce::Button* button) {
    const QnButton& clicked = AsOwn(button);
    const int index = clicked.GetParameterIndex();
    // The order of the tests matters. Radio buttons carry their parameter in the group id, so they
    // go before the test of the index. The increment button has the index of its selector, so it
    // must be caught before the plain send. Triggers send nothing here, because buttonStateChanged
    // has already sent their press and release.
    if (clicked.getRadioGroupId() > 0)
        RadioButtonClicked(clicked);
    else if (!IsParameter(index))
        TopBarButtonClicked(button);
    else if (button == ControlsOf(index).incrementButton)
        IncrementSelector(index);
    else if (!IsTrigger(&clicked))
        Send(index, static_cast<float>(clicked.GetNormalised()));
}

// The group's id is the parameter's index, and the button's name is the item that it selects. JUCE also reports a
// click of the button that goes off.
void QuarnelEditor::RadioButtonClicked(const juce::Button& button) {
    if (!button.getToggleState())
        return;
    const int index = button.getRadioGroupId();
    // The button's name must be a text that the parameter can convert to a value.
    Send(index, filter.getParameterValueForText(index, button.getName()));
}

void QuarnelEditor::IncrementSelector(int index) {
    QnSlider& selector = *ControlsOf(index).slider;
    // Adding 0.5 before the cast rounds to the nearest item, so that 1.9999 counts as 2 and not as
    // 1.
    const auto item = static_cast<int>(selector.NormalisedToValue(selector.GetNormalised()) + 0.5);
    // The last item wraps to the first: with 4 steps, item 3 gives 4 % 4 = 0.
    const double next = selector.ValueToNormalised((item + 1) % ConverterOf(index).GetNumSteps());
    // Without a notification, as the slider would otherwise report the change to
    // sliderValueChanged as well, on top of the send below.
    selector.SetNormalised(next, juce::dontSendNotification);
    Send(index, static_cast<float>(next));
}

void QuarnelEditor::TopBarButtonClicked(const juce::Button* button) {
    if (button == common.compare)
        filter.SwitchCompareSlot();
    else if (button == common.preset)
        ShowOptionsMenu();
    else if (button == &common.preset->GetNextArrow())
        StepPreset(+1);
    else if (button == &common.preset->GetPreviousArrow())
        StepPreset(-1);
    else if (button == common.oversampling)
        ShowOversamplingMenu();
    else if (button == common.maker || button == common.title)
        common.about->setVisible(true);
}

void QuarnelEditor::buttonStateChanged(juce::Button* button) {
    QnButton& changed = AsOwn(button);
    const int index = changed.GetParameterIndex();
    // The trigger test comes first, so that a button without a row is never looked up by its
    // index.
    if (IsTrigger(&changed) && button == ControlsOf(index).button)
        SetTrigger(changed, changed.isDown());
}

// The button takes the value at once. If it waited for the timer, the end of a short press would look like no change.
void QuarnelEditor::SetTrigger(QnButton& button, bool held) {
    // The toggle state records what was sent last. JUCE also reports state changes when the mouse
    // merely enters or leaves, and those end here.
    if (button.getToggleState() == held)
        return;
    button.setToggleState(held, juce::dontSendNotification);
    Send(button.GetParameterIndex(), held ? 1.0f : 0.0f);
}

// Sends the 0 for each trigger that is still held. A release that comes afterwards finds the
// toggle off and sends nothing more.
void QuarnelEditor::ReleaseTriggers() {
    for (const Controls& bound : controls)
        if (IsTrigger(bound.button) && bound.button->isDown())
            SetTrigger(*bound.button, false);
}

void QuarnelEditor::ShowValueMenu(juce::Component& widget, int index) {
    const int items = filter.getParameterNumSteps(index);
    if (items <= 0)
        return;

    juce::PopupMenu menu;
    for (int item = 0; item < items; ++item) {
        const float value = ItemToNormalised(item, items);
        // The tick needs a value at the middle of the item. With four items, 0.375 ticks the
        // second.
        const bool isCurrent = std::abs(filter.getParameter(index) - value) < 1e-6f;
        // The ids start at 1 because JUCE returns 0 for a menu that is dismissed. onChoice takes
        // the 1 off again.
        menu.addItem(item + 1, filter.getParameterTextForValue(index, value), true, isCurrent);
    }

    // The menu is asynchronous and may outlive the editor. The SafePointer then reads as null, and
    // the choice is dropped.
    const auto onChoice = [editor = SafePointer(this), index, items](int id) {
        if (editor != nullptr && id > 0)
            editor.getComponent()->Send(index, ItemToNormalised(id - 1, items));
    };
    popups.ShowMenu(std::move(menu), widget, juce::ModalCallbackFunction::create(onChoice));
}

// The popup's name carries the index to TextEntered: "EditParam_7" is cut back to "7" there.
void QuarnelEditor::ShowEditParamPopup(juce::Component& widget, int index) {
    if (IsParameter(index))
        popups.ShowTextEntry(EditParamPrefix + juce::String(index), *this, widget,
                             GetFont(FontSlot::Label, EntryFontHeight), filter.getParameterText(index));
}

void QuarnelEditor::TextEntered(PopupTextEditor* popup, const juce::String& text) {
    if (popup->GetName() == RenamePopupName) {
        // A new preset name is passed on even if it is empty, whereas an empty entry for a
        // parameter leaves its value alone.
        RenamePreset(text);
    } else if (text.isNotEmpty()) {
        const int index = popup->GetName().fromFirstOccurrenceOf(EditParamPrefix, false, false).getIntValue();
        const float value = filter.getParameterValueForText(index, text);
        // Shows the value at once, and silently, so that the send below is the one that reports
        // it.
        ControlsOf(index).slider->SetNormalised(value, juce::dontSendNotification);
        gestures.Send(index, value);
    }
    common.preset->setVisible(true);
}

// The preset button gives way to the entry that renames the preset.
void QuarnelEditor::EditCancelled(PopupTextEditor*) {
    common.preset->setVisible(true);
}

} // namespace Quarnel
