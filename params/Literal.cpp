#include "params/Literal.h"

#include <algorithm>
#include <string>

namespace Quarnel {

juce::String DecodeLiteral(const std::uint8_t* record) {
    constexpr std::uint32_t MaxLength = 4096;

    LiteralKey key(juce::ByteOrder::littleEndianInt(record));
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i)
        length |= std::uint32_t{key.Decode(record[4 + i])} << 8 * i;

    std::string text(std::min(length, MaxLength), 0);
    record += LiteralHeaderSize;
    for (char& c : text)
        c = static_cast<char>(key.Decode(*record++));
    return juce::String::fromUTF8(text.c_str());
}

} // namespace Quarnel
