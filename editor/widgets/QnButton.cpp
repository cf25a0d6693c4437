/*
 * Turns a normalised value into an on or off state and paints it as one frame of a film strip with
 * a caption squeezed into a box on the face. PaintStripAndCaption asks the virtual GetFrameIndex
 * and GetCaptionBox, so a subclass can change either and keep the painting. A button made from a
 * name alone has no strip and a null row, so it must paint itself and stay away from the caption
 * boxes, which read the row.
 */
#include "editor/widgets/QnButton.h"

#include "editor/Colours.h"
#include "editor/widgets/Painting.h"

namespace Quarnel {

QnButton::QnButton(const juce::String& name) : Button(name) {
    setWantsKeyboardFocus(false);
    setTriggeredOnMouseDown(true);
}

QnButton::QnButton(const juce::String& name, const juce::Image& newStrip, const LayoutRecord& newRow) : QnButton(name) {
    strip = newStrip;
    // Only the address is kept, so the row must outlive the button.
    row = &newRow;
    setClickingTogglesState(row->type == RowType::Toggle);
}

void QnButton::SetNormalised(double normalised, juce::NotificationType notification) {
    // A value equal to the threshold is on: at the default threshold, 0.5 is on and 0.49 is off.
    setToggleState(static_cast<float>(normalised) >= threshold, notification);
}

void QnButton::SetCaption(const juce::String& text, juce::Colour colour) {
    caption = text;
    captionColour = colour;
    repaint();
}

void QnButton::SetCaptionFont(const juce::Font& font) {
    captionFont = font;
    // The bounds are unchanged, but QnButtonPreset sizes its menu bars by this font in resized().
    resized();
    repaint();
}

int QnButton::GetFrameIndex() const {
    return (getClickingTogglesState() ? getToggleState() : isDown()) ? On : Off;
}

void QnButton::mouseEnter(const juce::MouseEvent& event) {
    Button::mouseEnter(event);
    ReportTouch();
    repaint();
}

void QnButton::paintButton(juce::Graphics& g, bool, bool) {
    PaintStripAndCaption(g, strip);
}

void QnButton::PaintStripAndCaption(juce::Graphics& g, const juce::Image& shownStrip) const {
    // Returning here also keeps a button without a row from reaching GetCaptionBox.
    if (!shownStrip.isValid())
        return;
    DrawStripFrame(g, shownStrip, GetFrameIndex(), getLocalBounds());
    g.setFont(captionFont);
    g.setColour(captionColour);
    DrawSqueezedText(g, caption, GetCaptionBox(), juce::Justification::centredBottom);
}

juce::Rectangle<float> QnButton::GetCaptionBox() const {
    return CaptionBoxBeside(row->captionOffset.x);
}

juce::Rectangle<float> QnButton::CaptionBoxBeside(float leftEnd) const {
    const auto face = getLocalBounds().toFloat().reduced(row->inset);
    // Half an inset stays free at either end: with a width of 100, an inset of 4 and a leftEnd of
    // 10, the box runs from 16 to 94.
    return {face.getX() + row->inset / 2 + leftEnd,
            face.getCentreY() - captionFont.getAscent() / 2 + row->captionOffset.y,
            face.getWidth() - row->inset - leftEnd, captionFont.getHeight()};
}

void QnButton::PaintOutline(juce::Graphics& g, bool isMouseOver) const {
    DrawOutline(g, getLocalBounds(), OutlineColour(isMouseOver));
}

juce::Colour QnButton::OutlineColour(bool isMouseOver) {
    return isMouseOver ? AmberColour : AmberFaintColour;
}

juce::Colour QnButton::TextColour(bool isMouseOver) {
    return isMouseOver ? AmberColour : AmberMediumColour;
}

} // namespace Quarnel
