#include "editor/widgets/QnButtonDest.h"

#include "editor/widgets/Painting.h"

namespace Quarnel {

QnButtonDest::QnButtonDest(const juce::String& name, const juce::Image& strip, const juce::Image& secondStrip,
                           const LayoutRecord& row, const juce::Drawable* icon, float iconWidth)
    : QnButton(name, strip, row), secondStrip(secondStrip), icon(icon), iconWidth(iconWidth) {}

void QnButtonDest::SetFlags(bool inUse, bool highlighted, bool active) {
    const Flags wanted{inUse, highlighted, active};
    if (std::exchange(shown, wanted) != wanted)
        repaint();
}

int QnButtonDest::GetFrameIndex() const {
    if (getToggleState())
        return shown.inUse && shown.active ? Selected : On;
    if (shown.inUse)
        return shown.active ? InUse : InUseButInactive;
    return Off;
}

void QnButtonDest::paintButton(juce::Graphics& g, bool, bool isButtonDown) {
    PaintStripAndCaption(g, isButtonDown || shown.highlighted ? secondStrip : GetStrip());
    if (const juce::Rectangle<float> box = GetIconBox(); !box.isEmpty())
        DrawCentred(g, *icon, box, 0.9f);
}

// A caption grown to be read at a small scale would be squeezed beside the icon until it could not be. It takes the
// whole face there instead, and the switch's lamp still shows where the switch is and whether it is on.
juce::Rectangle<float> QnButtonDest::GetCaptionBox() const {
    return HasGrownCaption() ? CaptionBoxBeside(0) : QnButton::GetCaptionBox();
}

juce::Rectangle<float> QnButtonDest::GetIconBox() const {
    if (icon == nullptr || HasGrownCaption())
        return {};
    const float height = GetCaptionFont().getHeight();
    return {GetRow()->inset + 0.5f, (static_cast<float>(getHeight()) - height) / 2, iconWidth, height};
}

} // namespace Quarnel
