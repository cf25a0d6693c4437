#include "editor/widgets/QnSlider.h"

#include "editor/widgets/Painting.h"

namespace Quarnel {
namespace {

constexpr float ShortestDragExtent = 100;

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
    UpdateValueLabel();
}

void QnSlider::UpdateValueLabel() {
    if (valueLabel != nullptr && (valueLabelAlwaysShown || valueLabel->isVisible()))
        valueLabel->setText(NormalisedToText(GetNormalised()), juce::dontSendNotification);
}

void QnSlider::ShowValueLabel(bool mouseOver) {
    if (valueLabel != nullptr)
        valueLabel->setVisible(mouseOver || valueLabelAlwaysShown);
    UpdateValueLabel();
}

bool QnSlider::IsItemSelector() const {
    return row.type == RowType::ItemSelector || row.type == RowType::ItemSelectorAcross;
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

void QnSlider::PaintItemNames(juce::Graphics& g) const {
    const int items = GetConverter().GetNumSteps();
    if (items <= 0)
        return;

    const juce::Font font = textLabel.getFont();
    const float itemHeight = (static_cast<float>(getHeight()) - 2 * row.inset) / static_cast<float>(items);
    const float left = row.inset + row.captionOffset.x;
    const float top = row.inset + row.captionOffset.y + (itemHeight - font.getAscent()) / 2 + font.getDescent();

    g.setFont(font);
    const juce::Colour colour = textLabel.findColour(juce::Label::textColourId);
    const int chosen = std::min(items - 1, static_cast<int>(items * GetNormalised()));
    for (int i = 0; i < items; ++i) {
        g.setColour(i == chosen ? colour.withAlpha(1.0f) : colour.withMultipliedBrightness(0.85f));
        const auto item = static_cast<float>(i);
        DrawSqueezedText(g, ValueToText(item).toUpperCase(),
                         {left, top + item * itemHeight, static_cast<float>(getWidth()) - left, itemHeight},
                         juce::Justification::bottomLeft);
    }
}

void QnSlider::resized() {
    Slider::resized();
    textLabel.setBounds(getBounds());
}

void QnSlider::mouseEnter(const juce::MouseEvent&) {
    ReportTouch();
    ShowValueLabel(true);
}

void QnSlider::mouseExit(const juce::MouseEvent&) {
    ShowValueLabel(false);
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
    if (event.mods.isCommandDown()) {
        SetNormalised(GetDefaultValue(), juce::sendNotificationSync);
    } else if (const auto item = FindItemAt(event.getPosition())) {
        SetNormalised(*item, juce::sendNotificationSync);
    } else {
        if (row.type == RowType::TextSelector)
            RequestValueMenu(*this);
        Slider::mouseDown(event);
    }
}

void QnSlider::mouseDrag(const juce::MouseEvent& event) {
    // JUCE's slider takes positive extents only, so a reversed one sees the drag mirrored about its start.
    const auto mirrored = event.position.withY(2 * event.mouseDownPosition.y - event.position.y);
    Slider::mouseDrag(baseDragExtent < 0 ? event.withNewPosition(mirrored) : event);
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
