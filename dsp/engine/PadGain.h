#pragma once

#include "dsp/engine/Fade.h"

#include <cmath>

namespace Quarnel {

// The pad's gain into the stages, and its inverse after them. It moves in octaves along a fade: two straight lines of
// gain, one up and one down, would multiply to as much as +13 dB on the way. Copies stepped alike give the same gains,
// so the input side steps a copy, and the output side moves the gain on.
class PadGain {
public:
    void SetSampleRate(double rate) { fade.SetSampleRate(rate); }

    // A count of 0 jumps.
    void MoveTo(double newOctaves, int count) {
        if (count <= 0) {
            from = to = newOctaves;
            fade.Switch(true);
            fade.Jump();
        } else if (newOctaves != to) {
            from = Octaves();
            to = newOctaves;
            fade.Switch(false);
            fade.Jump();
            fade.Switch(true);
        }
        moving = !fade.Settle();
        rest = std::exp2(to);
        restInverse = std::exp2(-to);
    }

    double Next() { return moving ? std::exp2(NextOctaves()) : rest; }
    double NextInverse() { return moving ? std::exp2(-NextOctaves()) : restInverse; }

private:
    double Octaves() const { return from + (to - from) * fade.GetWeight(); }
    double NextOctaves() { return from + (to - from) * fade.Next(); }

    double from = 0, to = 0;
    double rest = 1, restInverse = 1; // powers of two
    Fade fade;
    bool moving = false;
};

} // namespace Quarnel
