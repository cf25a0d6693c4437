#pragma once

#include "editor/widgets/QnButton.h"

namespace Quarnel {

// A button that is its text in an amber outline.
class QnButtonText final : public QnButton {
public:
    // When a second outline is drawn over the first.
    enum class Highlight { Never, Always, UnderMouse };

    explicit QnButtonText(const juce::String& name) : QnButton(name) {}

    void SetHighlightMode(Highlight mode) { highlight = mode; }
    void SetOutlineThickness(float thickness) { outlineThickness = thickness; }

    void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;

    bool drawFrame = true;

private:
    Highlight highlight = Highlight::Never;
    float outlineThickness = 1;
};

} // namespace Quarnel
