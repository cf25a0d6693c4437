#include "editor/widgets/QnSlider.h"

#include "editor/Colours.h"
#include "editor/widgets/Painting.h"

namespace Quarnel {
namespace {

constexpr float ShortestDragExtent = 100;

// The share of a knob's range that the wheel turns it by, per unit of JUCE's wheel delta. A notch of a wheel under X
// (a delta of 50/256) turns it by 2.9 % of the range, and one under Windows (60/256) by 3.5 %.
constexpr double KnobShareForWheelDelta = 0.15;
// A notch of an ordinary wheel moves a selector by one item. A smooth wheel or a trackpad, which sends many small
// deltas, moves it by one item for about as much delta as a notch brings.
constexpr float SmoothWheelDeltaPerItem = 0.2f;
// A wheel movement is one gesture, which ends once the wheel has rested this long.
constexpr int WheelRestMilliseconds = 400;

// The rim of an item selector's window, which stays as the artwork draws it, and the corners of the glass within.
constexpr float ItemWindowRim = 2, ItemGlassCorner = 2;

// Every frame of a strip stands for an equal share of the range.
void DrawFrameForValue(juce::Graphics& g, const juce::Image& strip, double normalised, juce::Rectangle<int> area) {
    const int frames = strip.getHeight() / area.getHeight();
    DrawStripFrame(g, strip, std::min(frames - 1, static_cast<int>(frames * normalised)), area);
}

} // namespace

QnSlider::QnSlider(const juce::String& name, const LayoutRecord& row) : Slider(name), row(row) {
    setSliderStyle(RotaryVerticalDrag);
    setTextBoxStyle(NoTextBox, false, 100, 30);
    setRange(0, 1);
    setWantsKeyboardFocus(false);
}

QnSlider::QnSlider(const juce::String& name, const juce::Image& strip, const LayoutRecord& row) : QnSlider(name, row) {
    SetImage(strip);
}

void QnSlider::SetBaseDragExtent(float extent) {
    baseDragExtent = extent;
    ScaleDragExtent(1);
}

void QnSlider::ScaleDragExtent(float guiScale) {
    setMouseDragSensitivity(static_cast<int>(std::max(std::abs(1 / guiScale * baseDragExtent), ShortestDragExtent)));
}

void QnSlider::SetNormalised(double normalised, juce::NotificationType notification) {
    setValue(normalised, notification);
}

bool QnSlider::IsItemSelector() const {
    return row.type == RowType::ItemSelector || row.type == RowType::ItemSelectorAcross;
}

bool QnSlider::HasItems() const {
    return GetConverter().GetNumSteps() > 0;
}

// Item k of n holds the normalised values from k / n up to (k + 1) / n, and stands for the middle one.
int QnSlider::GetItem() const {
    const int items = GetConverter().GetNumSteps();
    return std::clamp(static_cast<int>(items * GetNormalised()), 0, items - 1);
}

double QnSlider::ItemToNormalised(int item) const {
    return (item + 0.5) / GetConverter().GetNumSteps();
}

void QnSlider::paint(juce::Graphics& g) {
    if (strip.isValid()) {
        PaintStrips(g);
        if (IsItemSelector() && row.caption.equalsIgnoreCase(AutoCaption))
            PaintItemNames(g);
    } else if (row.type == RowType::TextSelector) {
        textLabel.SetTextWithPrefix(NormalisedToText(GetNormalised()));
        textLabel.paint(g);
    } else {
        Slider::paint(g);
    }
}

void QnSlider::PaintStrips(juce::Graphics& g) const {
    // By way of the plain value, so that a knob within a snap zone points at the value that it snaps to.
    const double shown = ValueToNormalised(NormalisedToValue(GetNormalised()));

    if (strip.getHeight() < 2 * getHeight())
        DrawStripFrame(g, strip, 0, getLocalBounds(), static_cast<float>(shown));
    else
        DrawFrameForValue(g, strip, shown, getLocalBounds());

    if (secondStrip.isValid())
        DrawFrameForValue(g, secondStrip, shown, {secondStrip.getWidth(), secondStrip.getWidth()});
}

// Where the chosen item's name stands alone, the lamps and the lit line would run into it, and the glass covers them.
void QnSlider::PaintItemNames(juce::Graphics& g) const {
    if (WritesChosenItemOnly()) {
        g.setColour(juce::Colour(ItemGlassRgb).withAlpha(1.0f));
        g.fillRoundedRectangle(GetItemGlass(), ItemGlassCorner);
    }
    g.setFont(textLabel.getFont());
    const juce::Colour colour = textLabel.findColour(juce::Label::textColourId);
    const int chosen = GetItem();
    for (const ItemLine& line : GetItemLines()) {
        g.setColour(line.item == chosen ? colour.withAlpha(1.0f) : colour.withMultipliedBrightness(0.85f));
        DrawSqueezedText(g, line.text, line.box, line.justification);
    }
}

// The lines lie hardly further apart than their capitals are tall, so that print grown any taller would run them into
// each other.
bool QnSlider::WritesChosenItemOnly() const {
    return textLabel.getFont().getHeight() > row.captionHeight;
}

juce::Rectangle<float> QnSlider::GetItemGlass() const {
    return row.GetItemWindow().reduced(ItemWindowRim);
}

std::vector<QnSlider::ItemLine> QnSlider::GetItemLines() const {
    const int items = GetConverter().GetNumSteps();
    if (items <= 0)
        return {};
    if (WritesChosenItemOnly()) {
        const int chosen = GetItem();
        return {{chosen, ValueToText(static_cast<float>(chosen)).toUpperCase(), GetItemGlass(),
                 juce::Justification::centred}};
    }

    const juce::Font font = textLabel.getFont();
    const float itemHeight = (static_cast<float>(getHeight()) - 2 * row.inset) / static_cast<float>(items);
    const float left = row.inset + row.captionOffset.x;
    const float top = row.inset + row.captionOffset.y + (itemHeight - font.getAscent()) / 2 + font.getDescent();
    std::vector<ItemLine> lines;
    for (int i = 0; i < items; ++i) {
        const auto item = static_cast<float>(i);
        lines.push_back({i,
                         ValueToText(item).toUpperCase(),
                         {left, top + item * itemHeight, static_cast<float>(getWidth()) - left, itemHeight},
                         juce::Justification::bottomLeft});
    }
    return lines;
}

void QnSlider::resized() {
    Slider::resized();
    textLabel.setBounds(getBounds());
}

void QnSlider::mouseEnter(const juce::MouseEvent&) {
    ReportTouch();
}

// The normalised value under the mouse on an item selector. It is for the converter to make an item of it.
std::optional<float> QnSlider::FindItemAt(juce::Point<int> position) const {
    const bool across = row.type == RowType::ItemSelectorAcross;
    const float length = static_cast<float>(across ? getWidth() : getHeight()) - 2 * row.inset;
    if (!IsItemSelector() || length <= 0 || GetConverter().GetNumSteps() <= 0)
        return {};
    return std::clamp((static_cast<float>(across ? position.x : position.y) - row.inset + 0.5f) / length, 0.0f, 1.0f);
}

void QnSlider::mouseDown(const juce::MouseEvent& event) {
    ReportTouch();
    EndWheelGesture();
    if (event.mods.isCommandDown())
        SetWithinGesture(GetDefaultValue());
    else if (const auto item = FindItemAt(event.getPosition()))
        SetWithinGesture(*item);
    else if (row.type == RowType::TextSelector && HasItems())
        dragStartItem = GetItem();
    else
        Slider::mouseDown(event);
}

void QnSlider::mouseDrag(const juce::MouseEvent& event) {
    if (dragStartItem) {
        DragItems(event);
        return;
    }
    // JUCE's slider takes positive extents only, so a reversed one sees the drag mirrored about its start.
    const auto mirrored = event.position.withY(2 * event.mouseDownPosition.y - event.position.y);
    Slider::mouseDrag(baseDragExtent < 0 ? event.withNewPosition(mirrored) : event);
}

// A text selector that was pressed and released in place opens the menu of its items.
void QnSlider::mouseUp(const juce::MouseEvent& event) {
    if (!std::exchange(dragStartItem, std::nullopt)) {
        Slider::mouseUp(event);
    } else if (itemDrag) {
        itemDrag.reset();
    } else if (!event.mouseWasDraggedSinceMouseDown()) {
        RequestValueMenu(*this);
    }
}

void QnSlider::SetWithinGesture(double normalised) {
    const ScopedDragNotification gesture(*this);
    SetNormalised(normalised, juce::sendNotificationSync);
}

// A text selector moves by one item for each share of the drag extent that the pointer travels, item by item and not
// by the nearest item to the pointer, so that the value shown follows the hand.
void QnSlider::DragItems(const juce::MouseEvent& event) {
    const int items = GetConverter().GetNumSteps();
    const float itemDistance = static_cast<float>(getMouseDragSensitivity()) / static_cast<float>(items);
    const float towardsEnd = baseDragExtent < 0 ? 1.0f : -1.0f;
    const float travel = towardsEnd * static_cast<float>(event.getDistanceFromDragStartY());
    const int item = std::clamp(*dragStartItem + static_cast<int>(travel / itemDistance), 0, items - 1);
    if (item == GetItem())
        return;
    if (!itemDrag)
        itemDrag.emplace(*this);
    SetNormalised(ItemToNormalised(item), juce::sendNotificationSync);
}

void QnSlider::mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) {
    if (!isEnabled() || !isScrollWheelEnabled()) {
        Component::mouseWheelMove(event, wheel); // to the panel, and from there to the host
        return;
    }
    // Some systems send the same event twice.
    if (event.mods.isAnyMouseButtonDown() || event.eventTime == std::exchange(lastWheelTime, event.eventTime))
        return;
    const bool sideways = std::abs(wheel.deltaX) > std::abs(wheel.deltaY);
    const float delta = (sideways ? -wheel.deltaX : wheel.deltaY) * (wheel.isReversed ? -1.0f : 1.0f);
    if (delta == 0)
        return;

    if (!wheelGesture)
        wheelGesture.emplace(*this);
    startTimer(WheelRestMilliseconds);
    if (row.type != RowType::Knob && HasItems())
        StepItems(delta, wheel.isSmooth);
    else
        TurnKnob(delta);
}

void QnSlider::TurnKnob(float wheelDelta) {
    SetNormalised(std::clamp(GetNormalised() + KnobShareForWheelDelta * wheelDelta, 0.0, 1.0),
                  juce::sendNotificationSync);
}

// The wheel turned down moves on to the next item, as the items are stacked and as a text selector is dragged.
void QnSlider::StepItems(float wheelDelta, bool isSmooth) {
    int itemsUp = wheelDelta > 0 ? 1 : -1;
    if (isSmooth) {
        smoothWheelDelta += wheelDelta;
        itemsUp = static_cast<int>(smoothWheelDelta / SmoothWheelDeltaPerItem);
        smoothWheelDelta -= static_cast<float>(itemsUp) * SmoothWheelDeltaPerItem;
    }
    const int item = std::clamp(GetItem() - itemsUp, 0, GetConverter().GetNumSteps() - 1);
    if (item != GetItem())
        SetNormalised(ItemToNormalised(item), juce::sendNotificationSync);
}

void QnSlider::EndGestures() {
    EndWheelGesture();
    itemDrag.reset();
    dragStartItem.reset();
}

void QnSlider::EndWheelGesture() {
    stopTimer();
    smoothWheelDelta = 0;
    wheelGesture.reset();
}

void QnSlider::mouseDoubleClick(const juce::MouseEvent& event) {
    const auto offset = (event.getPosition() - getLocalBounds().getCentre()).toFloat();
    if (row.ticks.positions.empty() || offset.getDistanceSquaredFromOrigin() <= row.knobRadius * row.knobRadius) {
        RequestValueEntry(*this);
    } else if (const auto tick = row.ticks.FindTick(offset.x, -offset.y); tick && isEnabled()) {
        const ScopedDragNotification gesture(*this);
        SetNormalised(*tick, juce::sendNotificationSync);
    }
}

} // namespace Quarnel
