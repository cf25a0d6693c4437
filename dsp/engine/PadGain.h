#pragma once

#include "dsp/engine/Fade.h"

#include <cmath>

namespace Quarnel {

// The pad's gain into the stages, and its inverse after them. It moves in octaves along a fade: two straight lines of
// gain, one up and one down, would multiply to as much as +13 dB on the way. Two copies stepped alike give the same
// gains, so the input side steps a copy and the output side the gain itself.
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
    }

    double Next() { return std::exp2(NextOctaves()); }
    double NextInverse() { return std::exp2(-NextOctaves()); }

private:
    double Octaves() const { return from + (to - from) * fade.GetWeight(); }
    double NextOctaves() { return moving ? from + (to - from) * fade.Next() : to; }

    double from = 0, to = 0;
    Fade fade;
    bool moving = false;
};

} // namespace Quarnel
