#pragma once

#include "editor/Fonts.h"
#include "editor/Layout.h"

namespace Quarnel::Art {

// How the print is set, in content units: its smallest capitals, the rows on which its baselines fall, and the space
// that it keeps clear between a numeral and its mark.
struct Printing {
    float smallestCapital;
    float baselineStep;
    float clearance;
};

// From 100 % up, baselines fall on whole pixels at 100 %.
inline constexpr Printing FullSizePrint{0, 2, 3.5f};
// The picture for the small scales has a quarter of the content's pixels. Its print has capitals that can be read, on
// whole pixels.
inline constexpr int SmallPictureDivisor = 4;
inline constexpr Printing SmallPrint{Fonts::LegibleCapitalPixels * SmallPictureDivisor, SmallPictureDivisor,
                                     1.5f * SmallPictureDivisor};

// All that is printed on the panel: titles, scales, brackets, the emblem and the grid of the display.
void PrintLegends(juce::Graphics& g, const LayoutList& layout, const Printing& printing);

} // namespace Quarnel::Art
