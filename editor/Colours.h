#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Quarnel {

// The blues of the display.
inline const juce::Colour ResponseColour{29, 61, 128};
inline const juce::Colour SelectorTextColour{47, 179, 253};
inline const juce::Colour LfoLeftColour{40, 220, 255};
inline const juce::Colour LfoRightColour{60, 180, 255};
inline const juce::Colour ModScopeColour{50, 200, 255};
inline const juce::Colour ScaleTextColour{134, 185, 224};

// The top bar, from pressed to resting.
inline const juce::Colour WhiteColour{255, 255, 255};
inline const juce::Colour AmberColour{255, 220, 0};
inline const juce::Colour AmberMediumColour = juce::Colour::fromRGBA(255, 220, 0, 175);
inline const juce::Colour AmberFaintColour = juce::Colour::fromRGBA(255, 220, 0, 100);

// The glass of an item selector's window, away from its rim.
inline constexpr juce::uint32 ItemGlassRgb = 0x111316;

} // namespace Quarnel
