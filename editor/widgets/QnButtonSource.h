#pragma once

#include "editor/widgets/QnButton.h"

namespace Quarnel {

// Selects a modulation source for the display. It shows its second strip while it is held down or highlighted.
class QnButtonSource final : public QnButton {
public:
    QnButtonSource(const juce::String& name, const juce::Image& strip, const juce::Image& secondStrip,
                   const LayoutRecord& row);

    // In use: the source modulates something. Highlighted: it modulates the destination that is held down.
    void SetFlags(bool inUse, bool highlighted);

    int GetFrameIndex() const override;
    void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;

private:
    struct Flags {
        bool inUse = false, highlighted = false;
        bool operator==(const Flags&) const = default;
    };

    juce::Image secondStrip;
    Flags shown;
};

} // namespace Quarnel
