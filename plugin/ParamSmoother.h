#pragma once

#include "params/Param.h"

#include <vector>

namespace Quarnel {

// Ramps parameters to their new values through two one-pole stages, a step for each sub-block. Only parameters that are
// on the move cost any time. All values are normalised. It is for the audio thread.
class ParamSmoother {
public:
    // Makes room for the indices below numParams. Nothing else allocates.
    void SetSize(int numParams);

    // A ramp that is under way turns towards the new target from where it is.
    void SetTarget(Param& param, float target);

    // Moves every ramp on by that much time and applies its value. The last value of a ramp is its exact target.
    // The very first call jumps, so that a project just opened does not fade in from the initial values.
    void Process(int samples, float secondsPerSample);
    bool HasStarted() const { return started; }

private:
    struct Ramp {
        Param* param;
        float target, stage, current;
    };

    static constexpr int NoSlot = -1;

    std::vector<Ramp> ramps;
    std::vector<int> slotOf; // by parameter index
    bool started = false;
};

} // namespace Quarnel
