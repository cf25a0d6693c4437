#pragma once

#include "dsp/engine/Extremes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quarnel {

// The weight behind a switch: a line from 0 to 1 in 5 ms, its corners rounded by two poles at 200 Hz.
class Fade {
public:
    void SetSampleRate(double rate) {
        slope = Hertz / rate;
        smoothing = 1 - std::exp(-2 * std::numbers::pi * Hertz / rate);
    }

    void Switch(bool on) { target = on ? 1 : 0; }
    void Jump() { line = rounded = weight = target; }

    // Ends a fade that has all but arrived, and tells whether it is over.
    bool Settle() {
        const bool arrived = std::abs(weight - target) < SilenceLevel;
        if (arrived)
            Jump();
        return arrived;
    }

    double Next() {
        line = std::clamp(line + (target > 0 ? slope : -slope), 0.0, 1.0);
        rounded += (line - rounded) * smoothing;
        weight += (rounded - weight) * smoothing;
        return weight;
    }

    double GetWeight() const { return weight; }

private:
    static constexpr double Hertz = 200;

    double slope = 0, smoothing = 0;
    double target = 0;
    double line = 0, rounded = 0, weight = 0;
};

} // namespace Quarnel
