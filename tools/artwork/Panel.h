#pragma once

#include "tools/artwork/Legends.h"

namespace Quarnel::Art {

// The larger background picture: plates, glass, printing, and the shadows of the knobs.
juce::Image RenderPanel(const LayoutList& layout, const Printing& printing);

} // namespace Quarnel::Art
