#pragma once

#include "dsp/engine/Fade.h"

#include <utility>

namespace Quarnel {

// The engine's share of the output while bypass or power comes and goes. Into bypass the engine fades out while it
// still runs. Out of it the engine first runs unheard for a while, until what its circuits and the oversampler kept
// from before bypass has died away, and then fades in. The first block after a reset has nothing to fade from.
class BypassFade {
public:
    BypassFade() {
        fade.Switch(true);
        fade.Jump();
    }

    void SetSampleRate(double rate) {
        fade.SetSampleRate(rate);
        holdLength = static_cast<int>(rate * HoldSeconds);
    }

    void Switch(bool wet) {
        if (std::exchange(fresh, false)) {
            target = wet;
            fade.Switch(wet);
            Jump();
            return;
        }
        if (wet && !target && fade.GetWeight() == 0)
            hold = holdLength;
        if (!wet)
            hold = 0;
        target = wet;
        fade.Switch(wet);
    }

    void Jump() {
        hold = 0;
        fade.Jump();
    }

    // The next switch jumps.
    void Reset() {
        Jump();
        fresh = true;
    }

    // Ends a fade that has all but arrived, and tells whether it is over.
    bool Settle() { return hold == 0 && fade.Settle(); }
    bool IsDry() { return !target && Settle(); }

    double Next() {
        if (hold == 0)
            return fade.Next();
        --hold;
        return 0;
    }

private:
    static constexpr double HoldSeconds = 0.005;

    Fade fade;
    int hold = 0, holdLength = 0;
    bool target = true;
    bool fresh = false;
};

} // namespace Quarnel
