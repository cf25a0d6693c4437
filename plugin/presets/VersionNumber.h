#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string_view>

namespace Quarnel {

// A number that puts version texts such as "0.9.25" in order. The groups are digits in base 255, and of each group only
// the last two characters count, as digits in base 15. What does not fit an int counts as the newest version of all.
constexpr int VersionToNumber(std::string_view version) {
    std::int64_t groups = 0;
    int tens = 0, units = 0;
    const auto total = [&] { return std::min<std::int64_t>(groups * 255 + 15 * tens + units, INT_MAX); };
    for (const char c : version) {
        if (c == '.') {
            groups = total();
            tens = units = 0;
        } else {
            tens = units;
            units = c >= '0' && c <= '9' ? c - '0' : 0;
        }
    }
    return static_cast<int>(total());
}

} // namespace Quarnel
