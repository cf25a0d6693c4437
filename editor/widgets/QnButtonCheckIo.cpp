#include "editor/widgets/QnButtonCheckIo.h"

namespace Quarnel {

void QnButtonCheckIo::SetFlags(bool checkOn, bool badInput, bool badOutput) {
    const Flags wanted{checkOn, badInput, badOutput};
    setVisible(checkOn);
    if (std::exchange(shown, wanted) != wanted)
        repaint();
}

void QnButtonCheckIo::paint(juce::Graphics& g) {
    if (!shown.checkOn)
        return;

    // The label hangs over the lower edge of the panel, and the letters keep to what can be seen of it.
    const int baseline = std::min(getHeight(), getParentHeight() - getY());
    const auto drawLetter = [&](const char* letter, int offset, bool bad) {
        g.setColour(bad ? juce::Colour(200, 0, 0) : juce::Colour(0, 200, 0));
        g.drawSingleLineText(letter, getWidth() / 2 + offset, baseline);
    };
    g.setFont(getFont().withHeight(static_cast<float>(std::min(getHeight(), baseline * 3 / 2))));
    drawLetter("i", -getHeight() / 4, shown.badInput);
    drawLetter("o", getHeight() / 4, shown.badOutput);
}

} // namespace Quarnel
