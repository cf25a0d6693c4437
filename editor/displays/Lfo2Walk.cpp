#include "editor/displays/Lfo2Walk.h"

#include "dsp/engine/CurveFromShape.h"

#include <algorithm>
#include <cmath>

namespace Quarnel {
namespace {

// The share of a span that its first part gets from a swing or an asymmetry.
double FirstShare(double percent) {
    return std::clamp(percent / 100 * 0.502 + 0.5, 1e-6, 0.999999);
}

double Bend(double percent) {
    const double shape = std::clamp(percent / 100 * 0.5 + 0.5, 0.0, 1.0);
    return CurveFromShapeClamped(std::abs(shape - 0.5) < 1e-6 ? 0.499999 : shape, 0);
}

} // namespace

double WrapPosition(double position, double length) {
    const double wrapped = position - length * std::floor(position / length);
    return wrapped >= 0 && wrapped < length ? wrapped : 0;
}

Lfo2Walk::Lfo2Walk(const LfoRhythmic2ParamsVis& shape, const Steps& values, int count, int channel)
    : steps(values), random(shape.random[channel]), stepCount(count), bend(Bend(shape.curve)) {
    const double swing = FirstShare(shape.swing);
    const double asym = FirstShare(shape.asym);
    durations = {asym * swing, (1 - asym) * swing, asym * (1 - swing), (1 - asym) * (1 - swing)};
    starts = {0, durations[0], swing, swing + durations[2]};

    const double rand = std::clamp(shape.rand / 100.0, -1.0, 1.0);
    randomness = {std::abs(rand), std::max(rand, 0.0)};

    const double lag = std::max(0.0, FromDegrees(channel == 0 ? -shape.spread : +shape.spread));
    const double position = WrapPosition(FromDegrees(shape.phase) - lag, PatternLength(stepCount));
    const int group = static_cast<int>(position);
    timeInGroup = position - group;
    step = GroupSteps * group + static_cast<int>(std::ranges::upper_bound(starts, timeInGroup) - starts.begin()) - 1;
    index = step < stepCount ? step : 0;
    startValue = RandomisedValue(index, step > 0 ? step - 1 : stepCount - 1);
}

double Lfo2Walk::Advance(double time) {
    timeInGroup += time;
    if (timeInGroup > std::min(starts[step % GroupSteps] + durations[step % GroupSteps], GroupLength()))
        EndStep();

    const int k = step % GroupSteps;
    const double progress = std::clamp((timeInGroup - starts[k]) / durations[k], 0.0, 1.0);
    const double endValue = RandomisedValue(Following(index), index);
    return std::lerp(startValue, endValue, std::expm1(bend * progress) / std::expm1(bend));
}

double Lfo2Walk::GroupLength() const {
    return std::min(PatternLength(stepCount) - step / GroupSteps, 1.0);
}

// Randomness pulls a step towards the one before it.
double Lfo2Walk::RandomisedValue(int i, int previous) const {
    const double value = steps[i];
    return value + (steps[previous % steps.size()] - value) * random[i] * randomness[i % 2];
}

void Lfo2Walk::EndStep() {
    const double groupLength = GroupLength();
    ++step;
    startValue = RandomisedValue(step < stepCount ? step : 0, index);
    if (step >= stepCount && timeInGroup >= groupLength) {
        step = 0;
        timeInGroup -= groupLength;
    } else if (step % GroupSteps == 0) {
        timeInGroup -= 1;
    }
    index = step;
}

} // namespace Quarnel
