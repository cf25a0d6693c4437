#include "dsp/engine/Noise.h"

#include <atomic>

namespace Quarnel {
namespace {

// One step of a linear congruential generator, modulo 2^32.
struct Generator {
    std::uint32_t multiplier, increment;

    std::uint32_t Step(std::uint32_t x) const { return x * multiplier + increment; }
};

constexpr Generator Seeder{194807521, 907898543};
constexpr std::array<Generator, 4> Generators{{
    {196314421, 907633423},
    {196538873, 907518719},
    {196560649, 908131361},
    {194750629, 916277317},
}};

constexpr double Amplitude = 7.071067731345693e-09; // 1e-8 / sqrt(2)

// The top 23 bits of a state stand for a value from -1 to 1, in steps of 2^-22. This is the sum of two, in such steps.
double SumInSteps(std::uint32_t x, std::uint32_t y) {
    return static_cast<std::int32_t>((x >> 9) + (y >> 9)) - (1 << 23);
}

Pair Draw(std::array<std::uint32_t, 4>& x) {
    for (int g = 0; g < 4; ++g)
        x[g] = Generators[g].Step(x[g]);
    return Pair(SumInSteps(x[0], x[1]), SumInSteps(x[2], x[3])) * (0x1p-22 * Amplitude);
}

} // namespace

Noise::Noise() {
    static std::atomic<std::uint32_t> sharedSeed = 0;

    std::uint32_t seed = sharedSeed, next;
    do {
        next = seed;
        for (std::uint32_t& state : states)
            state = next = Seeder.Step(next);
    } while (!sharedSeed.compare_exchange_weak(seed, Seeder.Step(next)));
}

void Noise::Fill(Pair* a, Pair* b, int count) {
    auto x = states;
    for (int i = 0; i < count; ++i) {
        a[i] = Draw(x);
        b[i] = Draw(x);
    }
    states = x;
}

} // namespace Quarnel
