#pragma once

#include "dsp/models/Pair.h"

#include <algorithm>

namespace Quarnel {

// -110 dB. What stays below it counts as silence.
inline constexpr double SilenceLevel = 3.1623e-6;

inline bool IsSilent(Pair peak) {
    return (peak < SilenceLevel).All();
}

inline double LowerLane(Pair x) {
    return std::min(x.Left(), x.Right());
}

inline double HigherLane(Pair x) {
    return std::max(x.Left(), x.Right());
}

// The least and the most that a signal has been, lane by lane.
struct Extremes {
    Pair min{}, max{};

    void Include(Pair x) {
        min = Min(x, min);
        max = Max(x, max);
    }

    Pair Peak() const { return Max(Abs(min), Abs(max)); }
};

} // namespace Quarnel
