#pragma once

#include "params/Relaxed.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Quarnel {

// The index of a channel in the LFOs' arrays.
enum LfoChannel { LfoLeft, LfoRight };

// What the engine scales an LFO by.
enum class LfoLevel { Full, Env1, Env2 };

// A trigger control counts as pressed from this value (of 0 to 1) on.
inline constexpr float TriggerThreshold = 0.001f;

// Watches a value from block to block.
struct RisingEdge {
    float previous = 0;

    bool Crosses(float threshold, float value) {
        return std::exchange(previous, value) < threshold && value >= threshold;
    }
};

// How far one channel of an LFO has come, for the editor's moving highlight. The unit is the LFO's own.
struct LfoTravel {
    Relaxed<float> refreshPos; // where the channel stood when the editor last asked
    Relaxed<float> advance;    // how far it has moved since

    void StartAt(double position) { *this = {static_cast<float>(position), 0}; }
    void Add(double distance) { advance = advance + static_cast<float>(distance); }

    bool operator==(const LfoTravel&) const = default;
};

// A positive spread delays the right channel, and a negative one the left.
inline double SpreadLag(double spread, int channel) {
    return std::max(0.0, channel == LfoLeft ? -spread : spread);
}

// A phase increment within its limits. It is never zero or NaN, so it has a direction and can be divided by.
inline double LimitIncrement(double increment, double limit) {
    constexpr double Standstill = 1e-20;
    return std::abs(increment) >= Standstill ? std::clamp(increment, -limit, limit) : Standstill;
}

} // namespace Quarnel
