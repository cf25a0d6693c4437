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
    if (icon != nullptr) {
        const float height = GetCaptionFont().getHeight();
        const float top = (static_cast<float>(getHeight()) - height) / 2;
        DrawCentred(g, *icon, {GetRow()->inset + 0.5f, top, iconWidth, height}, 0.9f);
    }
}

} // namespace Quarnel
