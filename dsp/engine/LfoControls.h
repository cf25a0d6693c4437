#pragma once

#include "params/arrays/Relaxed.h"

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

// A position brought into the range from 0 to length. A position that rounding would leave at the length becomes 0.
inline double WrapPosition(double position, double length) {
    const double wrapped = position - std::floor(position / length) * length;
    return wrapped >= 0 && wrapped < length ? wrapped : 0;
}

// A phase increment within its limits. It is never zero or NaN, so it has a direction and can be divided by.
inline double LimitIncrement(double increment, double limit) {
    constexpr double Standstill = 1e-20;
    return std::abs(increment) >= Standstill ? std::clamp(increment, -limit, limit) : Standstill;
}

// What the setters of either LFO write.
struct LfoCommonParams {
    float rateHz = 0;
    float mult = 0;
    float trigger = 0; // 0 to 1
    LfoLevel level = LfoLevel::Full;
    bool uni = false;
};

// The controls, the clock and the display record that both LFOs have. Lfo is the LFO itself, which provides Reset, and
// ParamsVis what the editor draws it from. All but GetParamsVis is for the audio thread.
template <class Lfo, class ParamsVis>
class LfoBase {
public:
    void SetFreqHz(float hertz) { common.rateHz = hertz; }
    void SetMult(float mult) { common.mult = mult; }
    void SetTrigger(float percent) { common.trigger = percent * 0.01f; }
    void SetLevel(int level) { common.level = static_cast<LfoLevel>(level); }
    void SetUni(bool on) { common.uni = on; }

    // Resets the LFO when either differs from what it has.
    void SetSampleRate(double rate, int newBlockSize) {
        if (rate == sampleRate && newBlockSize == blockSize)
            return;
        sampleRate = rate;
        blockSize = newBlockSize;
        static_cast<Lfo&>(*this).Reset();
    }

    LfoLevel GetLevel() const { return common.level; }
    bool IsUni() const { return common.uni; }
    // As of the last block, with the multiplier.
    double GetRateHz() const { return rateHz; }

    // For the editor's thread. The next block starts the travel anew.
    const ParamsVis& GetParamsVis() {
        refreshRequested = true;
        return vis;
    }

protected:
    LfoCommonParams common;
    double rateHz = 0;
    double sampleRate = 0;
    int blockSize = 0;

    ParamsVis vis;
    Relaxed<bool> refreshRequested = true;
};

} // namespace Quarnel
