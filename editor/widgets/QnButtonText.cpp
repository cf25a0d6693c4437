/*
 * Paints the button's text between two optional outlines, the first switched by drawFrame and the
 * second by the highlight mode.
 */
#include "editor/widgets/QnButtonText.h"

#include "editor/Colours.h"
#include "editor/widgets/Painting.h"

namespace Quarnel {

void QnButtonText::paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) {
    if (drawFrame)
        PaintOutline(g, isMouseOver);

    g.setColour(isMouseOver && isButtonDown ? WhiteColour : TextColour(isMouseOver));
    g.setFont(GetCaptionFont());
    g.drawText(getButtonText(), getLocalBounds(), juce::Justification::centred, true);

    // Independent of drawFrame, so a button without its frame can still be highlighted.
    if (highlight == Highlight::Always || (highlight == Highlight::UnderMouse && isMouseOver))
        DrawOutline(g, getLocalBounds(), OutlineColour(isMouseOver), 6, outlineThickness);
}

} // namespace Quarnel
