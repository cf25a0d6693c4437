#pragma once

#include "dsp/engine/StepGroup.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Quarnel {

// Where one channel of LFO 2 stands in a pattern of stepCount steps. Time is counted in groups of four steps, and the
// last group is cut short if it has fewer. Swing can then leave room for steps beyond the count, or cut off steps
// within it.
//
// A "moment" is a time within the sample interval that the phase has just been advanced over, from 0 to 1.
struct StepCursor {
    // A point on the output curve. The slope is per sample.
    struct Point {
        double value, slope;
    };

    int step = 0;
    double phase = 0;     // within the group
    double increment = 0; // per sample; negative while a change of phase or spread pulls the channel back
    float from = 0, to = 0;
    bool finished = false; // has played its pattern once and stands at the start

    double Position() const { return step / StepGroup::Steps + phase; }
    void MoveTo(double position, const StepGroup& group);

    Point PointAt(double moment, const StepGroup& group) const;

    // Takes the values that the step glides between from a pattern of stepCount values and each step's random factor.
    // Randomness, in percent, pulls a step's value towards that of the step before; a negative amount leaves the odd
    // steps alone. A step beyond the count stands for the first, so the output waits there for the pattern to come
    // round.
    template <class Values, class Factors>
    void Load(const Values& values, const Factors& factors, int stepCount, float randomness) {
        const float amount = std::clamp(randomness / 100, -1.0f, 1.0f);
        const auto valueOf = [&](int index) {
            index = index < stepCount ? index : 0;
            const float own = values[index], before = values[(index > 0 ? index : stepCount) - 1];
            const float pull = index % 2 == 0 ? std::abs(amount) : std::max(0.0f, amount);
            return own + (before - own) * factors[index] * pull;
        };
        from = valueOf(step);
        to = valueOf(step + 1);
    }

    // The phase at which the step ends.
    double End(const StepGroup& group, int stepCount) const;
    // The moment at which the phase left the step, if it has.
    std::optional<double> Crossing(const StepGroup& group, int stepCount) const;

    // Each enters the neighbouring step at that moment. Forward tells whether the pattern has ended.
    bool Forward(double moment, int stepCount);
    void Backward(double moment, const StepGroup& group, int stepCount);
};

} // namespace Quarnel
