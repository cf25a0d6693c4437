#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Quarnel {

// Draws one frame of a film strip, whose frames are stacked from top to bottom and are as large as the area.
inline void DrawStripFrame(juce::Graphics& g, const juce::Image& strip, int frame, juce::Rectangle<int> area,
                           float opacity = 1) {
    g.setOpacity(opacity);
    g.drawImageAt(strip.getClippedImage(area.withPosition(0, frame * area.getHeight())), area.getX(), area.getY());
}

// The rounded outline of the labels and buttons that have no picture.
inline void DrawOutline(juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour, float cornerSize = 5,
                        float thickness = 2) {
    g.setColour(colour);
    g.drawRoundedRectangle(area.toFloat().reduced(0.5f), cornerSize, thickness);
}

// Draws one line of text, which is squeezed to as little as half its width where the box is too narrow.
inline void DrawSqueezedText(juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box,
                             juce::Justification justification) {
    g.drawFittedText(text, box.getSmallestIntegerContainer(), justification, 1, 0.5f);
}

inline void DrawCentred(juce::Graphics& g, const juce::Drawable& icon, juce::Rectangle<float> box, float opacity) {
    icon.drawWithin(g, box, juce::RectanglePlacement::centred, opacity);
}

} // namespace Quarnel
