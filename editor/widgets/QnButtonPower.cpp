/*
 * Draws an outline and an icon that it owns, with the icon's strength following the toggle state.
 */
#include "editor/widgets/QnButtonPower.h"

#include "editor/widgets/Painting.h"

namespace Quarnel {

QnButtonPower::QnButtonPower(const juce::String& name, std::unique_ptr<juce::Drawable> icon)
    : QnButton(name), icon(std::move(icon)) {
    setClickingTogglesState(true);
    // Must follow the base constructor, which turns triggering on mouse down on.
    setTriggeredOnMouseDown(false);
}

void QnButtonPower::paintButton(juce::Graphics& g, bool isMouseOver, bool) {
    PaintOutline(g, isMouseOver);
    if (icon != nullptr)
        DrawCentred(g, *icon, getLocalBounds().reduced(getHeight() / 12 + 1).toFloat(),
                    GetFrameIndex() == On ? 1.0f : 0.33f);
}

} // namespace Quarnel
