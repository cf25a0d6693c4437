#pragma once

#include "dsp/models/Pair.h"

// Some pairs hold two quantities side by side rather than two channels. These name their lanes.
namespace Quarnel::Lanes {

// A value of each filter stage.
inline double LowPass(Pair stages) {
    return stages.Left();
}
inline double HighPass(Pair stages) {
    return stages.Right();
}

// The cutoff shift and the spread that moves the two channels apart, in semitones.
inline double Shift(Pair shiftSpread) {
    return shiftSpread.Left();
}
inline double Spread(Pair shiftSpread) {
    return shiftSpread.Right();
}

// A value of each envelope follower.
inline double Env1(Pair envelopes) {
    return envelopes.Left();
}
inline double Env2(Pair envelopes) {
    return envelopes.Right();
}

} // namespace Quarnel::Lanes
