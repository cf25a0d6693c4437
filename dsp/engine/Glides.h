#pragma once

#include "dsp/engine/Ramp.h"
#include "dsp/engine/ResFiltParams.h"
#include "dsp/models/Pair.h"
#include "dsp/models/Quad.h"

namespace Quarnel {

// What the cutoffs are made from, in semitones.
struct Pitches {
    Pair cutoffs{};     // low-pass, high-pass
    Pair shiftSpread{}; // shift, spread
    Pair key{};         // key tracking, in both lanes
};

// Makes the pitches follow their controls through two poles in series, of which the mode hears none, one or both.
// It is a plain value, so that a loop can step a copy of it in registers.
class Glides {
public:
    void SetTime(float seconds);
    void SetSampleRate(double rate);
    // One over the range of a cutoff control, per semitone.
    void SetInverseRange(double perSemitone) { inverseRange = perSemitone; }

    // Starts a sub-block of count samples. A count of 0 moves the pitches to their controls but leaves the poles.
    void Update(const ResFiltParams& params, int count);

    // The last note's distance from A4.
    void SetKeyOffset(float semitones) { keyOffset = semitones; }

    // These end the glide of the key, or all glides, at the target.
    void JumpToKey();
    void JumpToTargets();

    // Ends the glides if nothing is left of them that single precision could hold, and tells whether it did. The
    // pitches then stay as they are for the whole sub-block.
    bool ComeToRest();

    // One sample. The two dithers keep the poles away from denormals.
    const Pitches& Next(Pair ditherA, Pair ditherB) {
        const auto follow = [&](Poles& poles, Pair control, Pair pace, GlideMode heard) {
            const Pair target = control + ditherA;
            const Pair k = Min(pace + hurry * Abs(poles.first - poles.second), 1);
            poles.first += (target - poles.first) * k;
            poles.second += (poles.first + ditherB - poles.second) * k;
            return Quad(heard == GlideMode::TwoPole   ? poles.second
                        : heard == GlideMode::OnePole ? poles.first
                                                      : target)
                .Low();
        };
        current.cutoffs = follow(cutoffPoles, {lowPass.Next(), highPass.Next()}, coefficient, mode);
        current.shiftSpread = follow(shiftSpreadPoles, {shift.Next(), spread.Next()}, coefficient, shiftSpreadMode);
        current.key = follow(keyPoles, KeyTarget(), keyCoefficient, mode);
        return current;
    }

    const Pitches& GetCurrent() const { return current; }

    // Shift and spread without their glide, at the start and at the end of the sub-block.
    Pair GetShiftSpread() const { return {shift.Get(), spread.Get()}; }
    Pair GetShiftSpreadTarget() const { return {shift.GetTarget(), spread.GetTarget()}; }

private:
    struct Poles {
        Pair first{}, second{};
    };

    void UpdateCoefficient();
    Pair CutoffTargets() const { return {lowPass.GetTarget(), highPass.GetTarget()}; }
    Pair KeyTarget() const { return keyAmount * keyOffset; }

    float time = 0;
    double samplePeriod = 0;
    double inverseRange = 1;

    GlideMode mode = GlideMode::Off, shiftSpreadMode = GlideMode::Off;
    Pair coefficient = 1, keyCoefficient = 1;
    Pair hurry{}; // what each semitone between the poles adds to the coefficient, so that long leaps are not slow

    Ramp lowPass, highPass, shift, spread;
    float keyOffset = 0, keyAmount = 1;

    Poles cutoffPoles, shiftSpreadPoles, keyPoles;
    Pitches current;
};

} // namespace Quarnel
