#include "tools/artwork/Drawings.h"

namespace Quarnel::Art {
namespace {

// JUCE places a drawing by the bounds of its shapes, so an empty rectangle marks out the page of each icon.
constexpr const char* PowerIcon = R"(<svg xmlns="http://www.w3.org/2000/svg" width="34" height="34">
  <rect width="34" height="34" fill="none"/>
  <path d="M17 4.5V16M10.2 9.5A11 11 0 1 0 23.8 9.5"
        fill="none" stroke="#ffdc00" stroke-width="3.2" stroke-linecap="round"/>
</svg>
)";

constexpr const char* ModulationIcon = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="28">
  <rect width="20" height="28" fill="none"/>
  <path d="M1.5 14C4 3 7.5 3 10 14S16 25 18.5 14" fill="none" stroke="#000" stroke-width="3" stroke-linecap="round"/>
</svg>
)";

// The responses of a resonant low-pass and a resonant high-pass, whose slopes meet in the V of the name.
constexpr const char* Logo = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
  <circle cx="50" cy="50" r="50" fill="#04070d"/>
  <path d="M0 50L1 42H14C24 42 25 26 31 26C37 26 40 52 50 78C60 52 63 26 69 26C75 26 76 42 86 42H99L100 50
           A50 50 0 0 1 0 50Z" fill="#1d3d80"/>
  <path d="M1 42H14C24 42 25 26 31 26C37 26 40 52 50 78C60 52 63 26 69 26C75 26 76 42 86 42H99"
        fill="none" stroke="#2fb3fd" stroke-width="3.2" stroke-linejoin="round"/>
  <circle cx="50" cy="50" r="49.2" fill="none" stroke="#b8bcc3" stroke-width="1.6"/>
</svg>
)";

} // namespace

juce::String MakeSvg(Drawing drawing) {
    return std::array{PowerIcon, ModulationIcon, Logo}[static_cast<size_t>(drawing)];
}

} // namespace Quarnel::Art
