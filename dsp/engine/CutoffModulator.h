#pragma once

#include "dsp/engine/Glides.h"
#include "dsp/engine/ModMatrix.h"
#include "dsp/engine/Ramp.h"
#include "dsp/engine/ResFiltParams.h"
#include "dsp/engine/ResponseDisplay.h"
#include "dsp/engine/WorkBuffers.h"
#include "dsp/models/Pair.h"

namespace Quarnel {

// Works out the cutoff and the resonance of both stages for every sample. A stage's pitch p stands for a base frequency
// of 2^(p / 12) Hz less an offset, which lets its control reach 0 Hz. Key tracking, shift, spread and modulation then
// transpose that frequency.
class CutoffModulator {
public:
    // A stereo value for each stage.
    struct PerStage {
        Pair lowPass, highPass;
    };

    void SetSampleRate(double rate);
    void SetOffset(float hertz) { offsetHz = hertz; }

    // Starts a sub-block of count samples, or jumps for a count of 0.
    void Update(const ResFiltParams& params, int count);

    // Fills the stages' cutoff and resonance buffers, and tells the display what they span.
    void Process(const Pitches& pitches, const ModMatrix& matrix, const SourceSignals& sources,
                 const WorkBuffers& buffers, int count, ResponseDisplay& display) const;

    // The cutoffs without modulation, for the glides' present pitches but with the given shift and spread.
    PerStage Unmodulated(const Glides& glides, Pair shiftSpread) const;

    // The resonances at which to settle a circuit: those at the start of the sub-block, short of self-oscillation.
    PerStage RestResonances() const;

private:
    struct Resonance {
        Ramp percent;
        double limit = 0;

        void Update(const StageParams& params, int count);
        Extremes Fill(Pair* out, MatrixRow row, SourceSignals sources, int count) const;
    };

    // Each pair holds both stages, the low-pass on the left.
    Course FindBases(Course pitches, Pair* out, int count) const;
    bool FindRatios(Pitches pitches, const ModMatrix& matrix, SourceSignals sources, Pair* lowPass, Pair* highPass,
                    int count) const;

    double offsetHz = 0, maxHz = 0;
    PerStage keyTracks{0, 0}; // 1 or 0
    Resonance lowPassResonance, highPassResonance;
};

} // namespace Quarnel
