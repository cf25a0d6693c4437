/*
 * Paints the parts of JUCE's own widgets that should match the panel and hands the rest to the
 * base looks. Install() makes an instance the default look, and its constructor sets the colours
 * that both the inherited painting and drawPopupMenuBackground() look up. JUCE then calls the
 * overrides as components paint. A bar slider is filled by DrawBar(), while other slider styles go
 * back to the third look.
 */
#include "editor/LookAndFeel.h"

#include "editor/Colours.h"

namespace Quarnel {
namespace {

// The gradient runs over the given height, not the bar's own, so a vertical bar keeps the same
// shade at the same y however full it is.
void DrawBar(juce::Graphics& g, juce::Rectangle<float> bar, juce::Colour colour, float height) {
    juce::Path outline;
    outline.addRectangle(bar);
    g.setGradientFill(juce::ColourGradient::vertical(colour.brighter(0.2f), 0, colour.darker(0.25f), height));
    g.fillPath(outline);

    const float edgeAlpha = 0.4f * colour.getFloatAlpha();
    const juce::PathStrokeType edge(1);
    g.setColour(juce::Colours::white.withAlpha(edgeAlpha * juce::square(colour.getBrightness())));
    // Shifts and squeezes the white edge so that it lies just inside the black one, which is drawn
    // after it. With a height of 16 the factor is 0.9, and a bar from 0 to 16 gets its white edge
    // from 0.9 to 15.3.
    g.strokePath(outline, edge, juce::AffineTransform::translation(0, 1).scaled(1, (height - 1.6f) / height));
    g.setColour(juce::Colours::black.withAlpha(edgeAlpha));
    g.strokePath(outline, edge);
}

} // namespace

void LookAndFeel_V3_Quarnel::Install() {
    // setDefaultLookAndFeel() takes no ownership. The DeletedAtShutdown base deletes the instance.
    if (dynamic_cast<LookAndFeel_V3_Quarnel*>(&getDefaultLookAndFeel()) == nullptr)
        setDefaultLookAndFeel(new LookAndFeel_V3_Quarnel);
}

LookAndFeel_V3_Quarnel::LookAndFeel_V3_Quarnel() {
    setColour(juce::TabbedButtonBar::tabOutlineColourId, juce::Colour(0xff999999));
    setColour(juce::TabbedComponent::outlineColourId, juce::Colour(0xff999999));

    setColour(juce::PopupMenu::backgroundColourId, juce::Colour(0xff1b1d21));
    setColour(juce::PopupMenu::textColourId, juce::Colour(0xffdfe2e6));
    setColour(juce::PopupMenu::headerTextColourId, AmberColour);
    setColour(juce::PopupMenu::highlightedBackgroundColourId, AmberColour);
    setColour(juce::PopupMenu::highlightedTextColourId, juce::Colours::black);
}

// The third look derives from the second, so naming the second here steps over the third's
// override.
juce::Path LookAndFeel_V3_Quarnel::getTickShape(float height) {
    return LookAndFeel_V2::getTickShape(height);
}

juce::Path LookAndFeel_V3_Quarnel::getCrossShape(float height) {
    return LookAndFeel_V2::getCrossShape(height);
}

juce::Button* LookAndFeel_V3_Quarnel::createDocumentWindowButton(int buttonType) {
    return LookAndFeel_V2::createDocumentWindowButton(buttonType);
}

// Small enough to stay clear of the button in the panel's corner.
void LookAndFeel_V3_Quarnel::drawCornerResizer(juce::Graphics& g, int width, int height, bool isMouseOver,
                                               bool isDragging) {
    // One pixel in from the far edges. In a 16 by 16 corner this is (15, 15), and the longest line
    // runs from (6, 15) to (15, 6).
    const auto corner = juce::Point(width, height).toFloat().translated(-1, -1);
    g.setColour(isMouseOver || isDragging ? AmberColour : juce::Colours::grey);
    for (const float reach : {3.0f, 6.0f, 9.0f})
        g.drawLine({corner.translated(-reach, 0), corner.translated(0, -reach)});
}

juce::Font LookAndFeel_V3_Quarnel::getPopupMenuFont() {
    return (*fonts)[FontSlot::Body].withHeight(15);
}

void LookAndFeel_V3_Quarnel::drawPopupMenuBackground(juce::Graphics& g, int width, int height) {
    g.fillAll(findColour(juce::PopupMenu::backgroundColourId));
    g.setColour(AmberFaintColour);
    g.drawRect(0, 0, width, height);
}

void LookAndFeel_V3_Quarnel::drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float position,
                                              float minPosition, float maxPosition, juce::Slider::SliderStyle style,
                                              juce::Slider& slider) {
    if (style != juce::Slider::LinearBar && style != juce::Slider::LinearBarVertical) {
        LookAndFeel_V3::drawLinearSlider(g, x, y, width, height, position, minPosition, maxPosition, style, slider);
        return;
    }
    const auto area = juce::Rectangle(x, y, width, height).toFloat();
    const auto bar =
        style == juce::Slider::LinearBar ? area.withRight(position) : area.withY(position).withBottom(area.getHeight());
    const auto thumb = slider.findColour(juce::Slider::thumbColourId);
    // The background has to come first, because the bar has only 0.8 of the thumb colour's opacity
    // and lets it show through.
    g.fillAll(slider.findColour(juce::Slider::backgroundColourId));
    DrawBar(g, bar, thumb.withMultipliedSaturation(slider.isEnabled() ? 1 : 0.5f).withMultipliedAlpha(0.8f),
            area.getHeight());
}

// The third look prefers the bar's own text colours, so they are replaced by the one that contrasts with the tab.
void LookAndFeel_V3_Quarnel::drawTabButton(juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver,
                                           bool isMouseDown) {
    const float alpha = !button.isEnabled() ? 0.3f : isMouseOver || isMouseDown ? 1 : 0.8f;
    // These colours belong to the bar that the tabs share, so each tab sets them again just before
    // the base class paints its text.
    for (const int id : {juce::TabbedButtonBar::tabTextColourId, juce::TabbedButtonBar::frontTextColourId})
        button.getTabbedButtonBar().setColour(id,
                                              button.getTabBackgroundColour().contrasting().withMultipliedAlpha(alpha));
    LookAndFeel_V3::drawTabButton(button, g, isMouseOver, isMouseDown);
}

} // namespace Quarnel
