#pragma once

#include "editor/Layout.h"
#include "tools/artwork/Shading.h"

namespace Quarnel::Art {

// The radius of the knob as drawn, a little inside the face that the layout gives it.
float DrawnRadius(const LayoutRecord& row);

// The knob alone. Its shadow does not turn, so it is part of the background.
juce::Image RenderKnob(const LayoutRecord& row, Picture picture, int frames);

// The ring of lamps around a macro knob, with one lamp for each frame.
juce::Image RenderRing(const LayoutRecord& row, int frames, bool fromCentre);

} // namespace Quarnel::Art
