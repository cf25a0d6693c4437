#pragma once

#include "dsp/engine/Ramp.h"
#include "dsp/engine/ResFiltParams.h"
#include "dsp/models/Pair.h"

namespace Quarnel {

// A pair for each sample of a sub-block, or one that holds for all of them.
class Course {
public:
    static Course Steady(const Pair& value) { return {&value, 0}; }
    static Course Moving(const Pair* values) { return {values, ~0}; }

    bool Moves() const { return indexMask != 0; }
    Pair operator[](int i) const { return values[i & indexMask]; }

private:
    Course(const Pair* first, int mask) : values(first), indexMask(mask) {}

    const Pair* values;
    int indexMask;
};

// Two pitches, in semitones, that follow their controls through two poles in series.
class Glide {
public:
    struct Pace {
        GlideMode mode = GlideMode::Off; // how many of the poles are heard; both always run
        double coefficient = 1;          // the share of the way that a pole goes in a sample
        double hurry = 0;                // what each semitone between the poles adds to it
    };

    // Ramps the controls across count samples. A count of 0 moves them at once.
    void MoveTo(float leftControl, float rightControl, int count);

    // Reports the pitches as being at their target until the next run, which goes on from where the poles are.
    void Skip() { current = GetTarget(); }
    // Ends the glide at its target.
    void Jump() { first = second = current = GetTarget(); }

    // Runs a sub-block, into out unless the glide has come to rest. The left lanes of the two dithers keep the poles
    // away from denormals.
    Course Run(Pace pace, const Pair* ditherA, const Pair* ditherB, Pair* out, int count);

    Pair GetCurrent() const { return current; }
    // The controls at the start and at the end of the sub-block.
    Pair GetStart() const { return {left.Get(), right.Get()}; }
    Pair GetTarget() const { return {left.GetTarget(), right.GetTarget()}; }

private:
    bool HasArrived() const;

    Ramp left, right;
    Pair first{}, second{};
    Pair current{};
};

} // namespace Quarnel
