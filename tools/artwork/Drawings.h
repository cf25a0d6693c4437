/*
 * Declares the function that returns a drawing as SVG text.
 */
#pragma once

#include "editor/Picture.h"

#include <juce_core/juce_core.h>

namespace Quarnel::Art {

juce::String MakeSvg(Drawing drawing);

} // namespace Quarnel::Art
