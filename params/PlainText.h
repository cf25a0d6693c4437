#pragma once

#include <string>
#include <string_view>
#include <vector>

// What the converters need to take ASCII text apart, whatever the locale.

namespace Quarnel {

inline constexpr std::string_view WhiteSpace = " \t\n\v\f\r";

// A null text counts as an empty one.
inline std::string_view ViewOf(const char* text) {
    return text != nullptr ? text : "";
}

std::string_view Trim(std::string_view text);

bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool ContainsIgnoringCase(std::string_view text, std::string_view word);

// The text before the word's first occurrence, or all of it.
std::string_view UpToIgnoringCase(std::string_view text, std::string_view word);

// The trimmed pieces of a list such as "0 Hz, 800 Hz, 20 kHz", with empty ones added to make up the minimum.
std::vector<std::string> SplitList(std::string_view list, int minimumCount = 0);

} // namespace Quarnel
