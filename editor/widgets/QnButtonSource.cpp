/*
 * Picks the frame from selection and use, and the strip from being held down or highlighted, then
 * leaves the drawing to QnButton.
 */
#include "editor/widgets/QnButtonSource.h"

namespace Quarnel {

QnButtonSource::QnButtonSource(const juce::String& name, const juce::Image& strip, const juce::Image& secondStrip,
                               const LayoutRecord& row)
    : QnButton(name, strip, row), secondStrip(secondStrip) {}

void QnButtonSource::SetFlags(bool inUse, bool highlighted) {
    const Flags wanted{inUse, highlighted};
    // The exchange stores the new flags and hands back the old ones to compare, so unchanged flags
    // cost no repaint.
    if (std::exchange(shown, wanted) != wanted)
        repaint();
}

int QnButtonSource::GetFrameIndex() const {
    // Selection hides whether the source is in use.
    if (getToggleState())
        return Selected;
    return shown.inUse ? InUse : Off;
}

void QnButtonSource::paintButton(juce::Graphics& g, bool, bool isButtonDown) {
    PaintStripAndCaption(g, isButtonDown || shown.highlighted ? secondStrip : GetStrip());
}

} // namespace Quarnel
