#include "plugin/DocumentNumbers.h"

#include "params/PlainText.h"

#include <charconv>
#include <iterator>
#include <string_view>

namespace Quarnel {

std::int64_t ReadInteger(const juce::String& text) {
    std::string_view digits = Trim(text.toRawUTF8());
    if (digits.starts_with('+'))
        digits.remove_prefix(1);
    std::int64_t number = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), number).ec == std::errc::result_out_of_range)
        return digits.starts_with('-') ? INT64_MIN : INT64_MAX;
    return number;
}

juce::String WriteDecimal(double number) {
    char text[32];
    const char* const end = std::to_chars(text, std::end(text), number, std::chars_format::general, 6).ptr;
    return {text, static_cast<std::size_t>(end - text)};
}

} // namespace Quarnel
