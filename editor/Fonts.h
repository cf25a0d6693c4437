#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace Quarnel {

enum class FontSlot {
    Title,   // the product's name
    Light,   // the title's lighter companion
    Body,    // the about box and the menus
    Label,   // knob captions, selectors and the top bar
    Caption, // the captions on buttons
    Count
};

// The embedded typefaces. A font of a given height has the same size and baseline in every slot and on every platform.
class Fonts {
public:
    // As fractions of a font's height.
    static constexpr float Ascent = 0.79f;
    static constexpr float CapitalHeight = 0.6f;
    // The smallest capitals that can be read, in pixels: print on the panel never comes out smaller.
    static constexpr float LegibleCapitalPixels = 5;

    Fonts();

    const juce::Font& operator[](FontSlot slot) const { return fonts[static_cast<size_t>(slot)]; }

private:
    std::array<juce::Font, static_cast<size_t>(FontSlot::Count)> fonts;
};

} // namespace Quarnel
