#pragma once

#include "dsp/engine/Glides.h"
#include "dsp/engine/ModMatrix.h"
#include "dsp/engine/Ramp.h"
#include "dsp/engine/ResFiltParams.h"
#include "dsp/engine/ResponseDisplay.h"
#include "dsp/engine/WorkBuffers.h"
#include "dsp/models/Pair.h"

namespace Quarnel {

// Hertz.
struct Cutoffs {
    Pair lowPass, highPass;
};

// Turns pitches into cutoffs. A stage's pitch p stands for 2^(p / 12) Hz less an offset, which lets its control reach
// 0 Hz. Key tracking, shift, spread and modulation then transpose that frequency.
struct CutoffScale {
    // The part of the work that only the pitches decide.
    struct Tuning {
        Cutoffs base;
        Pair shift;                   // semitones, with the spread
        Pair lowPassKey, highPassKey; // semitones
    };

    Tuning Tune(const Pitches& pitches) const;
    // The last three are the matrix's sums, in semitones.
    Cutoffs Transpose(const Tuning& tuning, Pair shift = 0, Pair lowPass = 0, Pair highPass = 0) const;

    Pair offsetHz{}, maxHz{};
    Pair lowPassTracks{}, highPassTracks{}; // 1 or 0
};

// Works out the cutoff and the resonance of both stages for every sample.
class CutoffModulator {
public:
    void SetSampleRate(double rate);
    void SetOffset(float hertz) { scale.offsetHz = hertz; }

    // Starts a sub-block of count samples, or jumps for a count of 0.
    void Update(const ResFiltParams& params, int count);

    // Advances the glides and fills the stages' cutoff and resonance buffers.
    void Process(Glides& glides, const ModMatrix& matrix, const SourceSignals& sources, const WorkBuffers& buffers,
                 int count, ResponseDisplay& display) const;

    // The cutoffs without modulation, for the glides' present pitches but with the given shift and spread.
    Cutoffs Unmodulated(const Glides& glides, Pair shiftSpread) const;

    // The resonances at which to settle a circuit: those at the start of the sub-block, short of self-oscillation.
    Pair GetLowPassRestResonance() const { return lowPassResonance.AtRest(); }
    Pair GetHighPassRestResonance() const { return highPassResonance.AtRest(); }

private:
    struct Resonance {
        Ramp percent;
        double limit = 0;

        void Update(const StageParams& params, int count);
        Pair AtRest() const;
        Extremes Fill(Pair* out, MatrixRow row, SourceSignals sources, int count) const;
    };

    CutoffScale scale;
    Resonance lowPassResonance, highPassResonance;
};

} // namespace Quarnel
