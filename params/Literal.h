#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// Texts that are readable in the source and encoded in the binary: DecodeLiteral("Presets").
// A record is a seed (4 bytes), the text's length (4 bytes) and its UTF-8 bytes, with integers low byte first.

namespace Quarnel {

inline constexpr std::size_t LiteralHeaderSize = 8;

// The key stream that covers a record after its seed: a linear congruential generator fed with the plain bytes.
class LiteralKey {
public:
    constexpr explicit LiteralKey(std::uint32_t seed) : state(seed) {}

    constexpr std::uint8_t Encode(std::uint8_t plain) {
        const auto encoded = static_cast<std::uint8_t>(plain ^ Step());
        state += plain;
        return encoded;
    }

    constexpr std::uint8_t Decode(std::uint8_t encoded) {
        const auto plain = static_cast<std::uint8_t>(encoded ^ Step());
        state += plain;
        return plain;
    }

private:
    constexpr std::uint32_t Step() { return state = state * 1664525u + 1013904223u; }

    std::uint32_t state;
};

// The record needs room for the header and the text.
constexpr void EncodeLiteral(std::string_view text, std::span<std::uint8_t> record) {
    std::uint32_t seed = 0;
    for (const char c : text)
        seed = seed * 31 + static_cast<std::uint8_t>(c);

    LiteralKey key(seed);
    for (std::size_t i = 0; i < 4; ++i) {
        record[i] = static_cast<std::uint8_t>(seed >> 8 * i);
        record[4 + i] = key.Encode(static_cast<std::uint8_t>(text.size() >> 8 * i));
    }
    for (std::size_t i = 0; i < text.size(); ++i)
        record[LiteralHeaderSize + i] = key.Encode(static_cast<std::uint8_t>(text[i]));
}

// A string literal, encoded by the compiler. All have the same size, so that they can stand in tables.
struct EncodedLiteral {
    static constexpr std::size_t MaxLength = 184;

    template <std::size_t Size>
    consteval EncodedLiteral(const char (&text)[Size]) {
        static_assert(Size - 1 <= MaxLength);
        EncodeLiteral({text, Size - 1}, record);
    }

    std::array<std::uint8_t, LiteralHeaderSize + MaxLength> record{};
};

// The record's text, up to its first zero byte and to at most 4096 bytes.
juce::String DecodeLiteral(const std::uint8_t* record);

inline juce::String DecodeLiteral(const EncodedLiteral& literal) {
    return DecodeLiteral(literal.record.data());
}

} // namespace Quarnel
