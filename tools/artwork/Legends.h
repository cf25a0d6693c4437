#pragma once

#include "editor/Layout.h"

namespace Quarnel::Art {

// All that is printed on the panel: titles, scales, brackets, the emblem and the grid of the display.
void PrintLegends(juce::Graphics& g, const LayoutList& layout);

} // namespace Quarnel::Art
