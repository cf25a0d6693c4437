#pragma once

#include "dsp/models/Pair.h"

#include <algorithm>
#include <cstring>

namespace Quarnel {

// Turns the engine's resonance into a circuit's. Each law keeps 0 and 1 where they are and steepens above 1, and that
// excess fades out as the cutoff nears a cap, where a hard oscillation would only alias.
class ResonanceMap {
public:
    using Law = Pair (*)(Pair resonance);

    // For two-pole sections, which ring too little over most of their range.
    static Pair Biquad(Pair resonance) {
        const Pair r = Min(resonance, 2);
        return 4 * r / (3 * r + 1) + Excess(r);
    }

    static Pair Cascade4Pole(Pair resonance) {
        const Pair r = Min(resonance, 1.25);
        return Excess(r) + r;
    }

    // The second stage of a cascade shows a higher peak than the fourth.
    static Pair Cascade2Pole(Pair resonance) {
        const Pair r = Min(resonance, 1.25);
        return Min(Excess(r) + r, 4 * r / (7 - 3 * r));
    }

    void SetSampleRate(double rate) {
        period = 1 / rate;
        cap = std::min(10000 * period + 0.25, 0.5);
        inverseCapCubed = 1 / (cap * cap * cap);
    }

    // The excess over 1 is scaled by (1 - cutoff / cap)^3.
    template <Law Warp>
    void MapInPlace(const Pair* cutoff, Pair* resonance, int count) const {
        // Most of the time the resonance is at rest and has no excess, and one sample stands for all.
        if (IsSteady(resonance, count) && (Warp(resonance[0]) <= 1).All()) {
            std::fill_n(resonance, count, Warp(resonance[0]));
            return;
        }

        for (int i = 0; i < count; ++i) {
            const Pair warped = Warp(resonance[i]);
            const Pair gap = Min(cutoff[i] * period, cap) - cap;
            resonance[i] = Min(warped, ((1 - Max(warped, 1)) * inverseCapCubed * gap) * (gap * gap) + 1);
        }
    }

private:
    static bool IsSteady(const Pair* values, int count) {
        return count > 1 && std::memcmp(values, values + 1, (count - 1) * sizeof(Pair)) == 0;
    }

    static Pair Excess(Pair r) {
        const Pair over = Max(r - 1, 0);
        return over * over * 4;
    }

    double period = 0; // seconds
    double cap = 0;    // cycles per sample: 10 kHz plus a quarter of the rate, at most half the rate
    double inverseCapCubed = 0;
};

} // namespace Quarnel
