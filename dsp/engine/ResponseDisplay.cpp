/*
 * Keeps the latest settings of both filter stages, and how far their cutoff, resonance and gain
 * factor have ranged, for another thread to draw. Show overwrites the settings, while the Include
 * methods only widen the ranges. Read copies everything out and raises a flag, on which
 * ResetRangesIfRead starts the ranges afresh.
 */
#include "dsp/engine/ResponseDisplay.h"

#include <algorithm>

namespace Quarnel {

// The two channels share one range, from the lower lane of the minimum to the higher lane of the
// maximum.
void ResponseDisplay::SharedRange::Set(const Extremes& extremes) {
    min = static_cast<float>(LowerLane(extremes.min));
    max = static_cast<float>(HigherLane(extremes.max));
}

void ResponseDisplay::SharedRange::Include(const Extremes& extremes) {
    Set({Min(extremes.min, min.Get()), Max(extremes.max, max.Get())});
}

void ResponseDisplay::SharedStage::Show(const StageParams& params, double cutoffHz) {
    cutoff = static_cast<float>(cutoffHz);
    // Percent becomes a factor: 120 gives 1.2, which safeRes cuts to 0.9.
    resonance = static_cast<float>(std::clamp(params.resonance * 0.01, 0.0, params.ResonanceLimit()));
    circuit = params.circuit;
    safeRes = params.safeRes;
    fourPole = params.fourPole;
    active = params.active;
}

void ResponseDisplay::SharedStage::Include(const StageSweep& sweep) {
    cutoffRange.Include(sweep.cutoff);
    resonanceRange.Include(sweep.resonance);
}

StageView ResponseDisplay::SharedStage::Read() const {
    return {.cutoffHz = cutoff,
            .minCutoffHz = cutoffRange.min,
            .maxCutoffHz = cutoffRange.max,
            .resonance = resonance,
            .minResonance = resonanceRange.min,
            .maxResonance = resonanceRange.max,
            .circuitType = circuit,
            .safeRes = safeRes,
            .fourPole = fourPole,
            .active = active};
}

void ResponseDisplay::Show(const ResFiltParams& params, Pair lowPassCutoff, Pair highPassCutoff) {
    // Each stage is drawn as its channel that lets less through.
    lowPass.Show(params.lowPass, LowerLane(lowPassCutoff));
    highPass.Show(params.highPass, HigherLane(highPassCutoff));
    mix = params.mix;
    routing = params.routing;
}

void ResponseDisplay::Include(const StageSweep& lowPassSweep, const StageSweep& highPassSweep) {
    lowPass.Include(lowPassSweep);
    highPass.Include(highPassSweep);
}

void ResponseDisplay::IncludeGainFactor(double factor) {
    peakGainFactor = std::max(peakGainFactor.Get(), static_cast<float>(factor));
}

void ResponseDisplay::ResetRanges() {
    // An empty sweep is inside out, 40000 down to 0 for the cutoff, so including 500 to 2000 gives
    // just that.
    const StageSweep empty;
    for (SharedStage* stage : {&lowPass, &highPass}) {
        stage->cutoffRange.Set(empty.cutoff);
        stage->resonanceRange.Set(empty.resonance);
    }
    peakGainFactor = 0;
}

void ResponseDisplay::ResetRangesIfRead() {
    if (wasRead) {
        // The flag is lowered before the ranges are emptied, so a Read that comes in between
        // raises it again and is not forgotten.
        wasRead = false;
        ResetRanges();
    }
}

void ResponseDisplay::Read(StageView& lowPassView, StageView& highPassView, MiscView& misc) {
    lowPassView = lowPass.Read();
    highPassView = highPass.Read();
    misc = {mix, peakGainFactor, routing};
    wasRead = true;
}

} // namespace Quarnel
