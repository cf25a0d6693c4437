#pragma once

#include "dsp/models/Elements.h"
#include "dsp/models/Level.h"

// The circuit of "OSR HD" and "OSR MD": two OTA integrators in a loop, each with a follower behind it. The band-pass
// node damps the loop by two paths. One is an OTA whose bias falls as the resonance rises. The other is a limiter that
// conducts only above 0.4 V, and so sets the level of self-oscillation.
//
//   in -- clip --(+)-- high -- integrator -- band --+-- integrator -- low --+
//                 | -                               |                       |
//                 +------ damping OTA + limiter ----+                       |
//                 +---------------------------------------------------------+
namespace Quarnel::StateVariable {

inline constexpr double IntegratorScale = DividedInputScale(33e3, 330);
inline constexpr double DampingScale = DividedInputScale(55e3, 330);

// How hard the limiter, the first integrator and the last follower are driven: each term reaches 1 where that element
// begins to clip.
inline Pair Drive(Pair limiterOutput, Pair high, Pair low, double rail) {
    constexpr double LimiterWeight = 1.5;
    return Hardest(LimiterWeight * limiterOutput, IntegratorScale * high, low * (1 / rail));
}

} // namespace Quarnel::StateVariable
