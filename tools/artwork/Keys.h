#pragma once

#include "editor/Layout.h"
#include "tools/artwork/Shading.h"

namespace Quarnel::Art {

// The seven frames of a backlit key. The widget writes the caption.
juce::Image RenderButton(const LayoutRecord& row, bool highlighted);

// A column of lamps, one lit in each frame. The widget writes the names of the items beside them.
juce::Image RenderItemSelector(const LayoutRecord& row, int items);

// Dark, and then three colours for rising levels.
juce::Image RenderLed(const LayoutRecord& row);

} // namespace Quarnel::Art
