/*
 * Walks through a pattern of curved steps that are timed in groups, forwards or backwards. The
 * phase runs through a whole group, and by the time Crossing looks at it, it has already moved on
 * by the increment. Crossing finds the moment within that sample, from 0 to 1, at which a step was
 * left, and Forward or Backward takes it to enter the next.
 */
#include "dsp/engine/StepCursor.h"

#include <algorithm>
#include <cmath>

namespace Quarnel {
namespace {

constexpr int Steps = StepGroup::Steps;

// The length of the group that holds the step. It is zero or less for a group beyond the pattern.
double GroupLength(int step, int stepCount) {
    return std::min(static_cast<double>(stepCount - step / Steps * Steps) / Steps, 1.0);
}

} // namespace

void StepCursor::MoveTo(double position, const StepGroup& group) {
    const int whole = static_cast<int>(position);
    phase = position - whole;
    step = whole * Steps + group.SegmentAt(phase);
}

StepCursor::Point StepCursor::PointAt(double moment, const StepGroup& group) const {
    const StepGroup::Segment& segment = group[step];
    // The phase is that of the sample's end, so the part after the moment is taken off again.
    const double x = std::clamp((phase - (1 - moment) * increment - segment.start) * segment.speed, 0.0, 1.0);
    const double growth = std::exp(segment.bend * x);
    const double height = (static_cast<double>(to) - from) * segment.scale;
    return {from + height * (growth - 1), increment * segment.speed * segment.bend * height * growth};
}

double StepCursor::End(const StepGroup& group, int stepCount) const {
    return std::min(group[step].end, GroupLength(step, stepCount));
}

std::optional<double> StepCursor::Crossing(const StepGroup& group, int stepCount) const {
    const double edge = increment > 0 ? End(group, stepCount) : group[step].start;
    // With an increment of 0.1 and a phase of 1.04, an edge at 1 was met at 0.6, and Forward
    // restarts the phase at 0.04. A zero increment crosses nothing, and is never divided by.
    if (increment > 0 ? phase >= edge : increment < 0 && phase < edge)
        return std::clamp((edge - (phase - increment)) / increment, 0.0, 1.0);
    return std::nullopt;
}

bool StepCursor::Forward(double moment, int stepCount) {
    const bool ended = step + 1 >= stepCount && phase >= GroupLength(step, stepCount);
    step = ended ? 0 : step + 1;
    if (step % Steps == 0)
        phase = (1 - moment) * increment;
    return ended;
}

void StepCursor::Backward(double moment, const StepGroup& group, int stepCount) {
    if (step % Steps != 0) {
        --step;
        return;
    }
    // The group before is entered at its end, which for the last of the pattern may come early.
    const int first = ((step > 0 ? step : stepCount) - 1) / Steps * Steps;
    const double length = GroupLength(first, stepCount);
    // Just below the length, so that a step starting right there is not chosen.
    step = first + group.SegmentAt(std::nextafter(length, 0.0));
    phase = length + (1 - moment) * increment;
}

} // namespace Quarnel
