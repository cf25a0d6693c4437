#pragma once

#include <array>
#include <cstdint>

namespace Quarnel {

// One step of a linear congruential generator, modulo 2^32. Only the top 23 bits of a state are random enough to use.
struct Lcg {
    std::uint32_t multiplier, increment;

    constexpr std::uint32_t Step(std::uint32_t x) const { return x * multiplier + increment; }

    static constexpr std::uint32_t Top23(std::uint32_t x) { return x >> 9; }
    // The top 23 bits as a fraction from 0 to 1, in steps of 2^-23.
    static constexpr float Fraction(std::uint32_t x) { return static_cast<float>(Top23(x)) * 0x1p-23f; }
};

// Generators of full period whose sequences have nothing to do with one another.
inline constexpr Lcg NoiseSeeder{194807521, 907898543};
inline constexpr std::array<Lcg, 4> NoiseGenerators{{
    {196314421, 907633423},
    {196538873, 907518719},
    {196560649, 908131361},
    {194750629, 916277317},
}};
// LFO 2's random factors, which presets and the display depend on, come from the second of the noise's.
inline constexpr Lcg FactorGenerator = NoiseGenerators[1];

} // namespace Quarnel
