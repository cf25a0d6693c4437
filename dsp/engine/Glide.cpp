#include "dsp/engine/Glide.h"

#include "dsp/models/Quad.h"

namespace Quarnel {
namespace {

// Semitones. It lies well above the dither, and moves a frequency by no more than the last bit of a float.
constexpr double RestDistance = 1e-6;

} // namespace

void Glide::MoveTo(float leftControl, float rightControl, int count) {
    left.MoveTo(leftControl, count);
    right.MoveTo(rightControl, count);
}

bool Glide::HasArrived() const {
    const Pair distance = Max(Abs(first - GetTarget()), Abs(second - GetTarget()));
    return !left.Moves() && !right.Moves() && (distance < RestDistance).All();
}

Course Glide::Run(Pace pace, const Pair* ditherA, const Pair* ditherB, Pair* out, int count) {
    if (HasArrived()) {
        Jump();
        return Course::Steady(current);
    }

    // The second pole is kept as the lead that the first has on it, which is what the next sample waits for.
    Ramp leftControl = left, rightControl = right;
    Pair front = first, lead = first - second;
    for (int i = 0; i < count; ++i) {
        const Pair target = Pair(leftControl.Next(), rightControl.Next()) + ditherA[i].Left();
        const Pair k = Min(pace.coefficient + pace.hurry * Abs(lead), 1);
        const Pair firstStep = (target - front) * k;
        const Pair secondStep = (lead + ditherB[i].Left() + firstStep) * k;
        front += firstStep;
        lead = lead + firstStep - secondStep;

        const Pair heard = pace.mode == GlideMode::Off       ? target
                           : pace.mode == GlideMode::OnePole ? front
                                                             : front - lead;
        out[i] = Quad(heard).Low(); // pitches are single precision
    }
    first = front;
    second = front - lead;
    current = out[count - 1];
    return Course::Moving(out);
}

} // namespace Quarnel
