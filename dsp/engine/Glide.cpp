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

    Ramp leftControl = left, rightControl = right;
    Pair one = first, two = second;
    for (int i = 0; i < count; ++i) {
        const Pair target = Pair(leftControl.Next(), rightControl.Next()) + ditherA[i].Left();
        const Pair k = Min(pace.coefficient + pace.hurry * Abs(one - two), 1);
        one += (target - one) * k;
        two += (one + (ditherB[i].Left() - two)) * k;
        const Pair heard = pace.mode == GlideMode::TwoPole ? two : pace.mode == GlideMode::OnePole ? one : target;
        out[i] = Quad(heard).Low();
    }
    first = one;
    second = two;
    current = out[count - 1];
    return Course::Moving(out);
}

} // namespace Quarnel
