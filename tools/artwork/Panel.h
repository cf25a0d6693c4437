#pragma once

#include "editor/Layout.h"

namespace Quarnel::Art {

// The larger background picture: plates, glass, printing, and the shadows of the knobs.
juce::Image RenderPanel(const LayoutList& layout);

} // namespace Quarnel::Art
