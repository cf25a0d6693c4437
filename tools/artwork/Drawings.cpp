#include "tools/artwork/Drawings.h"

namespace Quarnel::Art {
namespace {

// A drawing of one stroked path. Its empty rectangle makes JUCE place it by its whole page, not by the strokes.
juce::String Svg(int width, int height, const char* colour, float strokeWidth, const char* path) {
    const juce::String size = "width=\"" + juce::String(width) + "\" height=\"" + juce::String(height) + "\"";
    juce::String svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" " << size << " viewBox=\"0 0 " << width << " " << height
        << "\">\n"
        << "  <rect " << size << " fill=\"none\"/>\n"
        << "  <path d=\"" << path << "\"\n"
        << "        fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"" << strokeWidth
        << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n"
        << "</svg>\n";
    return svg;
}

} // namespace

juce::String MakeSvg(Drawing drawing) {
    switch (drawing) {
        case Drawing::PowerIcon: return Svg(34, 34, "#ffdc00", 3.2f, "M17 4.5V16M10.2 9.5A11 11 0 1 0 23.8 9.5");
        case Drawing::ModulationIcon: return Svg(20, 28, "#000000", 3, "M1.5 14C4 3 7.5 3 10 14S16 25 18.5 14");
        case Drawing::Logo: break;
    }
    // A resonant low-pass and a resonant high-pass, whose slopes meet in the V of the name.
    return Svg(100, 100, "#f2c230", 4,
               "M3 50A47 47 0 0 1 97 50A47 47 0 0 1 3 50Z"
               "M4.5 42H14C24 42 25 27 31 27C37 27 40 52 50 79C60 52 63 27 69 27C75 27 76 42 86 42H95.5");
}

} // namespace Quarnel::Art
