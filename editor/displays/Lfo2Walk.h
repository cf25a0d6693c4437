#pragma once

#include "dsp/engine/LfoRhythmic2.h"

#include <array>

namespace Quarnel {

// Traces one channel of LFO 2 through its pattern, for drawing. Time is in groups of four steps.
class Lfo2Walk {
public:
    using Steps = std::array<float, LfoRhythmic2Steps::MaxSteps>;

    // The walk starts where the phase and the spread put the channel. It refers to the steps and to the shape.
    Lfo2Walk(const LfoRhythmic2ParamsVis& shape, const Steps& steps, int stepCount, int channel);

    static double PatternLength(int stepCount) { return stepCount / double{GroupSteps}; }
    static double FromDegrees(double degrees) { return degrees / 720; }

    // Moves on and returns the value there. At most one step ends a call; a walk that falls behind catches up later.
    double Advance(double time);

private:
    static constexpr int GroupSteps = 4;

    int Following(int index) const { return index + 1 < stepCount ? index + 1 : 0; }
    double GroupLength() const;
    double RandomisedValue(int index, int previous) const;
    void EndStep();

    const Steps& steps;
    const LfoRhythmic2Steps::Row& random;
    const int stepCount;
    std::array<double, GroupSteps> starts, durations;
    std::array<double, 2> randomness; // of even and odd steps
    double bend;

    // Swing can bring a step beyond the pattern's last into a short final group, so `step` may exceed the count.
    int step = 0;
    int index = 0;
    double timeInGroup = 0;
    double startValue = 0;
};

// The position brought into the range from 0 to `length`.
double WrapPosition(double position, double length);

} // namespace Quarnel
