#pragma once

#include "editor/widgets/QnButton.h"

namespace Quarnel {

// Selects the destination that the macro knobs stand for. It shows its second strip while it is held down or
// highlighted, and an icon at its left end, which marks the place of the destination's modulation switch.
class QnButtonDest final : public QnButton {
public:
    // The icon may be null.
    QnButtonDest(const juce::String& name, const juce::Image& strip, const juce::Image& secondStrip,
                 const LayoutRecord& row, const juce::Drawable* icon, float iconWidth);

    // In use: a source modulates the destination. Highlighted: the source that is held down does. Active: the
    // destination's modulation is switched on.
    void SetFlags(bool inUse, bool highlighted, bool active);

    int GetFrameIndex() const override;
    juce::Rectangle<float> GetCaptionBox() const override;
    // Where the icon is drawn, in the button's own units; empty where it is not.
    juce::Rectangle<float> GetIconBox() const;
    void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;

private:
    struct Flags {
        bool inUse = false, highlighted = false, active = true;
        bool operator==(const Flags&) const = default;
    };

    juce::Image secondStrip;
    const juce::Drawable* icon;
    float iconWidth;
    Flags shown;
};

} // namespace Quarnel
