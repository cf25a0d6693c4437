/*
 * Paints the letters and the slash as three pieces, centred as one group, so that each can have
 * its own colour. The toggle state, read through GetFrameIndex, decides which letter is bright.
 */
#include "editor/widgets/QnButtonAB.h"

#include "editor/Colours.h"

namespace Quarnel {

void QnButtonAB::paintButton(juce::Graphics& g, bool isMouseOver, bool) {
    PaintOutline(g, isMouseOver);

    const juce::Font& font = GetCaptionFont();
    const float a = font.getStringWidthFloat("A"), b = font.getStringWidthFloat("B");
    const float space = font.getStringWidthFloat(" "), slash = font.getStringWidthFloat("/");
    const float left = (static_cast<float>(getWidth()) - (a + space + slash + b)) / 2;
    // Centres ascent and descent together: a height of 20, an ascent of 9 and a descent of 3 put
    // the baseline at 13.
    const int baseline = static_cast<int>((static_cast<float>(getHeight()) + font.getAscent() - font.getDescent()) / 2);
    const auto draw = [&](const char* text, float x, juce::Colour colour) {
        g.setColour(colour);
        g.drawSingleLineText(text, static_cast<int>(left + x), baseline);
    };

    const juce::Colour bright = TextColour(isMouseOver);
    const juce::Colour dim = isMouseOver ? AmberMediumColour : AmberFaintColour;
    const bool onB = GetFrameIndex() == On;
    g.setFont(font);
    draw("A", 0, onB ? dim : bright);
    // The group's one space is split, half on either side of the slash.
    draw("/", a + space / 2, AmberFaintColour);
    draw("B", a + space + slash, onB ? bright : dim);
}

} // namespace Quarnel
