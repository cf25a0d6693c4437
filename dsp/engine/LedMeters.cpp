/*
 * Holds a decaying extreme for each meter, lane by lane. Update turns the elapsed time into a slow
 * and a fast share of fall and moves the held pairs towards their new peaks, and Copy hands them
 * out.
 */
#include "dsp/engine/LedMeters.h"

#include <cmath>
#include <numbers>

namespace Quarnel {
namespace {

// The meters fall like one-pole low-passes at 0.5 Hz and 4 Hz. Radians a second.
constexpr double SlowRelease = std::numbers::pi_v<float>;
constexpr double FastRelease = 8 * SlowRelease;

bool HoldsMinimum(Meter meter) {
    return meter == Meter::Lfo1Min || meter == Meter::Lfo2Min;
}

bool FallsFast(Meter meter) {
    return meter == Meter::Lfo1Max || meter == Meter::Lfo2Max || HoldsMinimum(meter) || meter == Meter::Envelopes;
}

} // namespace

double LedMeters::Fall(double timeConstants) {
    return 1 - std::exp(-timeConstants);
}

void LedMeters::Update(const LedLevels& peaks, double seconds) {
    const double slow = slowFall(SlowRelease * seconds);
    const double fast = fastFall(FastRelease * seconds);
    for (int index = 0; index < MeterCount; ++index) {
        const auto meter = static_cast<Meter>(index);
        const Pair peak = peaks[meter], old = held[index].Get();
        const Pair extreme = HoldsMinimum(meter) ? Min(old, peak) : Max(old, peak);
        // Where the peak is itself the extreme, the difference is 0 and the meter jumps to it.
        // Otherwise 10 ms at the fast rate cover 22 % of the way, from 1 to 0.78 for a peak of 0.
        const Pair level = extreme + (peak - extreme) * (FallsFast(meter) ? fast : slow);
        held[index] = {level.Left(), level.Right()};
    }
}

void LedMeters::Copy(LedLevels& copy) const {
    for (int index = 0; index < MeterCount; ++index)
        copy.pairs[index] = held[index].Get();
}

} // namespace Quarnel
