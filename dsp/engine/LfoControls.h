#pragma once

#include "params/Relaxed.h"

namespace Quarnel {

// What the engine scales an LFO by.
enum class LfoLevel { Full, Env1, Env2 };

// A trigger control counts as pressed from this value (of 0 to 1) on.
inline constexpr float TriggerThreshold = 0.001f;

// How far one channel of an LFO has come, for the editor's moving highlight. The unit is the LFO's own.
struct LfoTravel {
    Relaxed<float> refreshPos; // where the channel stood when the editor last asked
    Relaxed<float> advance;    // how far it has moved since

    bool operator==(const LfoTravel&) const = default;
};

} // namespace Quarnel
