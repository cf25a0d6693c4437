#pragma once

#include "editor/Layout.h"
#include "editor/widgets/ControlValue.h"
#include "editor/widgets/QnLabel.h"

namespace Quarnel {

// A knob, an item selector or a text selector, as its row's type says. The first two show one frame of a film strip.
class QnSlider final : public ControlValue, public juce::Slider, private juce::Timer {
public:
    QnSlider(const juce::String& name, const LayoutRecord& row);
    QnSlider(const juce::String& name, const juce::Image& strip, const LayoutRecord& row);

    void SetImage(const juce::Image& newStrip) { strip = newStrip; }
    // A strip of square frames, drawn over the first.
    void SetSecondImage(const juce::Image& newStrip) { secondStrip = newStrip; }

    // It is no child component. It paints a text selector's value, and lends its font and colour to the item names.
    QnLabel& GetTextLabel() { return textLabel; }

    // The mouse travel for the whole range at a scale of 1. If it is negative, dragging down raises the value.
    void SetBaseDragExtent(float extent);
    void ScaleDragExtent(float guiScale);

    void SetNormalised(double normalised, juce::NotificationType notification) override;
    double GetNormalised() const override { return getValue(); }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseEnter(const juce::MouseEvent&) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;

    // The listeners hear of a wheel movement as one drag, which ends once the wheel has rested. A slider whose
    // listeners are about to go must first end the drags that it holds open.
    void EndGestures();

    // The name of one item of an item selector, and the box in which it is written, in the slider's own units.
    struct ItemLine {
        int item;
        juce::String text;
        juce::Rectangle<float> box;
        juce::Justification justification;
    };
    // The names that an item selector writes, in the text label's font: a line for each item, or, where that font has
    // grown to be read at a small scale, the chosen item's alone, in the middle of the window.
    std::vector<ItemLine> GetItemLines() const;
    bool WritesChosenItemOnly() const;
    // The window's glass inside its rim.
    juce::Rectangle<float> GetItemGlass() const;

private:
    bool IsItemSelector() const;
    bool HasItems() const;
    int GetItem() const;
    double ItemToNormalised(int item) const;
    std::optional<float> FindItemAt(juce::Point<int> position) const;
    void SetWithinGesture(double normalised);
    void DragItems(const juce::MouseEvent& event);
    void TurnKnob(float wheelDelta);
    void StepItems(float wheelDelta, bool isSmooth);
    void EndWheelGesture();
    void timerCallback() override { EndWheelGesture(); }
    void PaintStrips(juce::Graphics& g) const;
    void PaintItemNames(juce::Graphics& g) const;

    const LayoutRecord& row;
    QnLabel textLabel;
    float baseDragExtent = 0;
    juce::Image strip, secondStrip;

    // A text selector's drag, from the item that it began on.
    std::optional<int> dragStartItem;
    std::optional<ScopedDragNotification> itemDrag;

    std::optional<ScopedDragNotification> wheelGesture;
    float smoothWheelDelta = 0; // not yet turned into items
    juce::Time lastWheelTime;
};

} // namespace Quarnel
