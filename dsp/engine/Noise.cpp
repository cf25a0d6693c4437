#include "dsp/engine/Noise.h"

#include "dsp/engine/Lcg.h"

#include <atomic>

namespace Quarnel {
namespace {

constexpr double Amplitude = 7.071067731345693e-09; // 1e-8 / sqrt(2)

// The top 23 bits of a state stand for a value from -1 to 1, in steps of 2^-22. This is the sum of two, in such steps.
double SumInSteps(std::uint32_t x, std::uint32_t y) {
    return static_cast<std::int32_t>(Lcg::Top23(x) + Lcg::Top23(y)) - (1 << 23);
}

Pair Draw(std::array<std::uint32_t, 4>& x) {
    for (int g = 0; g < 4; ++g)
        x[g] = NoiseGenerators[g].Step(x[g]);
    return Pair(SumInSteps(x[0], x[1]), SumInSteps(x[2], x[3])) * (0x1p-22 * Amplitude);
}

} // namespace

Noise::Noise() {
    static std::atomic<std::uint32_t> sharedSeed = 0;

    std::uint32_t seed = sharedSeed, next;
    do {
        next = seed;
        for (std::uint32_t& state : states)
            state = next = NoiseSeeder.Step(next);
    } while (!sharedSeed.compare_exchange_weak(seed, NoiseSeeder.Step(next)));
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
