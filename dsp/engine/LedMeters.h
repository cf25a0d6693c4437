#pragma once

#include "dsp/engine/DisplayData.h"
#include "dsp/engine/Memo.h"
#include "params/arrays/Relaxed.h"

#include <array>

namespace Quarnel {

// The ballistics of the level meters: each shows a rise at once and falls back slowly. The editor may call Copy.
class LedMeters {
public:
    void Reset() { held.fill({}); }

    // Takes the peaks of a sub-block of the given length.
    void Update(const LedLevels& peaks, double seconds);

    void Copy(LedLevels& copy) const;

private:
    struct SharedPair {
        Relaxed<double> left, right;

        Pair Get() const { return {left, right}; }
    };

    // The share of the way down that a meter goes in so many time constants.
    static double Fall(double timeConstants);

    std::array<SharedPair, MeterCount> held;
    Memo<Fall, double> slowFall, fastFall;
};

} // namespace Quarnel
