/*
 * Builds the triangle in a unit square when resized, scales it to the button and afterwards only
 * fills it.
 */
#include "editor/widgets/QnButtonArrow.h"

namespace Quarnel {

void QnButtonArrow::resized() {
    // The path would otherwise gather another triangle at each resize.
    triangle.clear();
    switch (direction) {
        case Direction::Up: triangle.addTriangle({0, 1}, {1, 1}, {0.5f, 0}); break;
        case Direction::Down: triangle.addTriangle({0, 0}, {1, 0}, {0.5f, 1}); break;
        case Direction::Left: triangle.addTriangle({0, 0.5f}, {1, 1}, {1, 0}); break;
        case Direction::Right: triangle.addTriangle({0, 1}, {1, 0.5f}, {0, 0}); break;
    }
    const auto side = static_cast<float>(getHeight() / 2);
    // A height of 20 gives a side of 10, so the triangle spans 8 to 18 across and 5 to 15 down.
    triangle.applyTransform(juce::AffineTransform::scale(side).translated(side - 2, side / 2));
}

void QnButtonArrow::paintButton(juce::Graphics& g, bool isMouseOver, bool) {
    g.setColour(OutlineColour(isMouseOver));
    g.fillPath(triangle);
}

// The parent gives up its highlight while the mouse is over an arrow.
void QnButtonArrow::buttonStateChanged() {
    if (auto* parent = getParentComponent())
        parent->repaint();
}

} // namespace Quarnel
