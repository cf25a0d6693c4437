/*
 * Declares a button that keeps its shape as a ready-made path between resizes.
 */
#pragma once

#include "editor/widgets/QnButton.h"

namespace Quarnel {

// A triangle to click on, within another button.
class QnButtonArrow final : public QnButton {
public:
    enum class Direction { Up, Down, Left, Right };

    // The base gets neither strip nor row, so GetRow() is null here.
    QnButtonArrow(const juce::String& name, Direction direction) : QnButton(name), direction(direction) {}

    void resized() override;
    void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;

private:
    void buttonStateChanged() override;

    Direction direction;
    // Empty until the first resized().
    juce::Path triangle;
};

} // namespace Quarnel
