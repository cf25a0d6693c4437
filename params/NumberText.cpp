#include "params/NumberText.h"

#include "params/PlainText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace Quarnel {
namespace {

constexpr int MaxDecimals = 16;

int CopyText(char* buffer, int bufferSize, std::string_view text) {
    if (bufferSize <= 0)
        return 0;
    const auto length = text.copy(buffer, bufferSize - 1);
    buffer[length] = 0;
    return static_cast<int>(length);
}

std::string_view OverflowText(bool negative) {
    return negative ? "-big" : "+big";
}

// The nearest integer, where 64 bits hold it.
std::optional<std::int64_t> Round(double x) {
    const double rounded = std::floor(x + 0.5);
    return std::abs(rounded) < 0x1p63 ? std::optional(static_cast<std::int64_t>(rounded)) : std::nullopt;
}

// A value below 1 counts the zero before its point as a digit.
int DecimalsForDigits(double value, int digits) {
    const double scale = Pow10(digits);
    const auto scaled = Round(scale * value);
    if (!scaled)
        return 0;
    int wholeDigits = 0;
    for (auto rest = std::abs(*scaled); rest >= static_cast<std::int64_t>(scale); rest /= 10)
        ++wholeDigits;
    return digits - std::max(wholeDigits, 1);
}

// Tells a number too large for a double from one too small, which from_chars reports alike.
bool IsHuge(std::string_view number, bool hex) {
    const auto mark = std::min(number.find_first_of(hex ? "pP" : "eE"), number.size());
    const auto digits = number.substr(0, mark);
    const auto point = static_cast<double>(std::min(digits.find('.'), digits.size()));
    const auto firstDigit = static_cast<double>(digits.find_first_not_of("0."));
    const double exponent = mark < number.size() ? TextToNumber(number.substr(mark + 1)) : 0;
    return (point - firstDigit) * (hex ? 4 : 1) + exponent > 0;
}

double ReadUnsigned(std::string_view text) {
    if (text.starts_with('-'))
        return 0;
    const bool hex =
        EqualsIgnoringCase(text.substr(0, 2), "0x") && text.find_first_of(".0123456789abcdefABCDEF", 2) == 2;
    if (hex)
        text.remove_prefix(2);

    double value = 0;
    const auto format = hex ? std::chars_format::hex : std::chars_format::general;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, format);
    if (error == std::errc::result_out_of_range)
        return IsHuge({text.data(), end}, hex) ? std::numeric_limits<double>::infinity() : 0;
    return std::isnan(value) ? 0 : value;
}

} // namespace

double Pow10(int& n) {
    n = std::clamp(n, 0, MaxDecimals);
    double power = 1;
    for (int i = 0; i < n; ++i)
        power *= 10;
    return power;
}

int FloatToText(char* buffer, int bufferSize, double value, int decimals) {
    if (std::isnan(value))
        value = 0;
    if (decimals < 0)
        decimals = DecimalsForDigits(value, -std::max(decimals, -MaxDecimals));
    const auto scaled = Round(Pow10(decimals) * value);
    if (!scaled)
        return CopyText(buffer, bufferSize, OverflowText(value < 0));
    return IntToText(buffer, bufferSize, std::abs(*scaled), decimals, *scaled < 0 ? -1 : 1);
}

int IntToText(char* buffer, int bufferSize, std::uint64_t magnitude, int decimals, int sign) {
    constexpr int WorkSize = 64;
    char work[WorkSize];
    int start = WorkSize;
    for (int digit = 0; (digit <= decimals || magnitude != 0) && start > 1; ++digit) {
        if (decimals > 0 && digit == decimals)
            work[--start] = '.';
        work[--start] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    }
    if (sign < 0 && start > 0)
        work[--start] = '-';

    const std::string_view text(work + start, work + WorkSize);
    const bool fits = std::ssize(text) + 1 < std::min(bufferSize, WorkSize);
    return CopyText(buffer, bufferSize, fits ? text : OverflowText(sign < 0));
}

double TextToNumber(std::string_view text) {
    text = Trim(text);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    const double magnitude = ReadUnsigned(text);
    return negative ? -magnitude : magnitude;
}

} // namespace Quarnel
