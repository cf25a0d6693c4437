#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace Quarnel {

// Plain numbers in documents, the same in every locale. Decimals are read by TextToNumber.

// The integer that the text starts with after any blanks, or 0. One beyond 64 bits reads as the nearest that fits.
std::int64_t ReadInteger(const juce::String& text);

// At most six significant digits: 1, 0.5, 0.333333, 1e-05.
juce::String WriteDecimal(double number);

} // namespace Quarnel
