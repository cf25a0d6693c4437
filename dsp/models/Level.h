#pragma once

#include "dsp/models/Pair.h"

#include <utility>

namespace Quarnel {

// One sample of a circuit: its output, and how hard it was driven. A drive of 1 is where a part begins to clip.
struct Sample {
    Pair output, drive;
};

// The largest magnitude among the drives of three parts.
inline Pair Hardest(Pair a, Pair b, Pair c) {
    return Max(Max(Abs(a), Abs(b)), Abs(c));
}

// The highest drive since it was last taken, for the overload meters.
class Level {
public:
    void Note(Pair drive) { peak = Max(drive, peak); }
    Pair Take() { return std::exchange(peak, Pair{}); }

private:
    Pair peak{};
};

} // namespace Quarnel
