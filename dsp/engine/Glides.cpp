#include "dsp/engine/Glides.h"

#include <algorithm>
#include <cmath>

namespace Quarnel {
namespace {

constexpr double TimeConstantsPerGlide = 4;

// With two poles a glide speeds up for a whole range between them, so that long leaps do not drag: by this much a
// sample at the reference rate, and at any other rate by as much in the same time, so that a leap takes as long.
constexpr double HurryPerRange = 0.005;
constexpr double HurryReferenceRate = 44100; // Hz

} // namespace

void Glides::SetTime(float seconds) {
    time = seconds;
    UpdateCoefficient();
}

void Glides::SetSampleRate(double rate) {
    samplePeriod = 1 / rate;
    hurryScale = HurryReferenceRate / rate;
    UpdateCoefficient();
}

void Glides::UpdateCoefficient() {
    if (samplePeriod > 0)
        coefficient = 1 - std::exp(-TimeConstantsPerGlide * samplePeriod / std::max<double>(samplePeriod, time));
}

void Glides::Update(const ResFiltParams& params, int count) {
    const GlideMode mode = params.glideMode;
    const double hurry = mode == GlideMode::TwoPole ? inverseRange * HurryPerRange * hurryScale : 0;
    cutoffPace = {mode, coefficient, hurry};
    shiftSpreadPace = {params.stepShiftSpread ? GlideMode::Off : mode, coefficient, hurry};
    keyPace = {mode, params.glideTrack ? coefficient : 1, hurry};

    cutoffs.MoveTo(params.lowPass.cutoff, params.highPass.cutoff, count);
    shiftSpread.MoveTo(params.shift, params.spread, count);
    keyAmount = params.keyTrackAmount;
    SetKeyOffset(keyOffset);
    if (count <= 0)
        for (Glide* glide : {&cutoffs, &shiftSpread, &key})
            glide->Skip();
}

// A key has no ramp: its glide starts from a step.
void Glides::SetKeyOffset(float semitones) {
    keyOffset = semitones;
    key.MoveTo(keyAmount * keyOffset, keyAmount * keyOffset, 0);
}

void Glides::InitSmoothing() {
    for (Glide* glide : {&cutoffs, &shiftSpread, &key})
        glide->Jump();
}

Pitches Glides::Run(const WorkBuffers& buffers, int count) {
    const auto run = [&](Glide& glide, Glide::Pace pace, int scratch) {
        return glide.Run(pace, buffers.noiseA, buffers.noiseB, buffers.Scratch()[scratch], count);
    };
    return {run(cutoffs, cutoffPace, 0), run(shiftSpread, shiftSpreadPace, 1), run(key, keyPace, 2)};
}

} // namespace Quarnel
