#include "editor/displays/Lfo2Walk.h"

namespace Quarnel {
namespace {

// The increment of an LFO slower than any that plays, so that the layout holds no step to a sample's length and
// leaves every curve its full bend.
constexpr double DrawnIncrement = 1e-6; // groups a sample

// More edges than one call can pass while it moves on by less than a whole pattern.
constexpr int MaxCrossings = LfoRhythmic2Steps::MaxSteps + StepGroup::Steps;

} // namespace

Lfo2Walk::Lfo2Walk(const LfoRhythmic2ParamsVis& shape, const Steps& values, int count, int channel)
    : steps(values), random(shape.random[channel]), stepCount(count), rand(shape.rand),
      group(shape.asym, shape.swing, shape.curve, DrawnIncrement) {
    const float lead = LfoRhythmic2::LeadOf(shape.phase, shape.spread, channel);
    cursor.MoveTo(WrapPosition(lead, PatternLength(stepCount)), group);
    Load();
}

double Lfo2Walk::Advance(double time) {
    if (time > 0) {
        cursor.increment = time;
        cursor.phase += time;
        for (int crossing = 0; crossing < MaxCrossings; ++crossing) {
            const std::optional moment = cursor.Crossing(group, stepCount);
            if (!moment)
                break;
            cursor.Forward(*moment, stepCount);
            Load();
        }
    }
    return cursor.PointAt(1, group).value;
}

} // namespace Quarnel
