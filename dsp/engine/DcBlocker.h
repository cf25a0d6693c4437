#pragma once

#include "dsp/models/Pair.h"

#include <numbers>

namespace Quarnel {

// A one-pole high-pass at 0.5 Hz.
class DcBlocker {
public:
    void SetSampleRate(double rate) { gain = std::numbers::pi_v<float> * (1 / rate); }
    void Reset() { offset = 0; }

    Pair Pass(Pair x) {
        const Pair y = x - offset;
        // offset + gain * y, multiplied out so that the next sample waits for two operations instead of three.
        offset = (offset + gain * x) - gain * offset;
        return y;
    }

private:
    Pair gain{}, offset{};
};

} // namespace Quarnel
