#pragma once

#include "dsp/engine/DisplayData.h"
#include "dsp/engine/Extremes.h"
#include "dsp/engine/ResFiltParams.h"
#include "params/arrays/Relaxed.h"

namespace Quarnel {

// What the cutoff and the resonance of a stage have been. It starts inside out, so that the first values replace it.
struct StageSweep {
    Extremes cutoff{40000, 0}, resonance{2, 0};
};

// Carries the picture of the filter's response from the audio thread to the editor, which calls Read.
class ResponseDisplay {
public:
    // Shows where the controls put the stages.
    void Show(const ResFiltParams& params, Pair lowPassCutoff, Pair highPassCutoff);

    // These widen the ranges, which run from one Read to the next.
    void Include(const StageSweep& lowPassSweep, const StageSweep& highPassSweep);
    void IncludeGainFactor(double factor);

    void ResetRanges();
    void ResetRangesIfRead();

    void Read(StageView& lowPassView, StageView& highPassView, MiscView& misc);

private:
    struct SharedRange {
        Relaxed<float> min, max;

        void Set(const Extremes& extremes);
        void Include(const Extremes& extremes);
    };

    struct SharedStage {
        Relaxed<float> cutoff, resonance;
        SharedRange cutoffRange, resonanceRange;
        Relaxed<int> circuit;
        Relaxed<bool> safeRes, fourPole, active;

        void Show(const StageParams& params, double cutoffHz);
        void Include(const StageSweep& sweep);
        StageView Read() const;
    };

    SharedStage lowPass, highPass;
    Relaxed<float> mix, peakGainFactor;
    Relaxed<Routing> routing;
    Relaxed<bool> wasRead;
};

} // namespace Quarnel
