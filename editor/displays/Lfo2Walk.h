#pragma once

#include "dsp/engine/LfoRhythmic2.h"

#include <array>

namespace Quarnel {

// Traces one channel of LFO 2 through its pattern for drawing, with the LFO's own steps and curves, from where a
// restart puts the channel. Time is in groups of four steps.
class Lfo2Walk {
public:
    using Steps = std::array<float, LfoRhythmic2Steps::MaxSteps>;

    // It refers to the steps and to the shape.
    Lfo2Walk(const LfoRhythmic2ParamsVis& shape, const Steps& steps, int stepCount, int channel);

    static double PatternLength(int stepCount) { return stepCount / double{StepGroup::Steps}; }
    static double FromDegrees(double degrees) { return degrees / 720; }

    // Moves on and returns the value there.
    double Advance(double time);

private:
    void Load() { cursor.Load(steps, random, stepCount, rand); }

    const Steps& steps;
    const LfoRhythmic2Steps::Row& random;
    const int stepCount;
    const float rand;
    const StepGroup group;
    StepCursor cursor;
};

} // namespace Quarnel
