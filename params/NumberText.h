#pragma once

#include <cstdint>
#include <string_view>

// Numbers to text and back. The C library's routines follow the locale, which belongs to the host; these do not.

namespace Quarnel {

// 10 to the power n, with n first brought into 0 to 16.
double Pow10(int& n);

// Writes the value with that many decimals, or with -decimals significant digits, and returns the text's length.
// A value too large to write comes out as "+big" or "-big", and NaN as zero.
int FloatToText(char* buffer, int bufferSize, double value, int decimals);

// Writes the magnitude with a point that many digits from the right, and returns the text's length.
int IntToText(char* buffer, int bufferSize, std::uint64_t magnitude, int decimals, int sign);

// The number that the text begins with, in the grammar of atof. A text without one, or one that reads as NaN, gives 0.
double TextToNumber(std::string_view text);

} // namespace Quarnel
