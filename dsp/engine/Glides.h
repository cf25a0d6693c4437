#pragma once

#include "dsp/engine/Glide.h"
#include "dsp/engine/ResFiltParams.h"
#include "dsp/engine/WorkBuffers.h"

namespace Quarnel {

// What the cutoffs are made from, lane by lane as in Glides.
struct Pitches {
    Course cutoffs, shiftSpread, key;
};

// The five pitches that glide, and the controls of their pace.
class Glides {
public:
    void SetTime(float seconds);
    void SetSampleRate(double rate);
    // One over the range of a cutoff control, per semitone.
    void SetInverseRange(double perSemitone) { inverseRange = perSemitone; }

    // Starts a sub-block of count samples, or jumps for a count of 0.
    void Update(const ResFiltParams& params, int count);

    // The last note's distance from A4.
    void SetKeyOffset(float semitones);

    // Puts every glide at its target.
    void InitSmoothing();

    // Uses the noise and the scratch buffers.
    Pitches Run(const WorkBuffers& buffers, int count);

    Glide cutoffs;     // low-pass, high-pass
    Glide shiftSpread; // shift, spread
    Glide key;         // key tracking, in both lanes

private:
    void UpdateCoefficient();

    float time = 0;
    double samplePeriod = 0;
    double hurryScale = 1; // the reference rate over the engine's
    double inverseRange = 1;
    double coefficient = 1;
    Glide::Pace cutoffPace, shiftSpreadPace, keyPace;
    float keyOffset = 0, keyAmount = 1;
};

} // namespace Quarnel
