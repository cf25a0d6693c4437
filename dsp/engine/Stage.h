#pragma once

#include "dsp/engine/Fade.h"
#include "dsp/engine/Memo.h"
#include "dsp/engine/Ramp.h"
#include "dsp/engine/ResFiltParams.h"
#include "dsp/engine/WorkBuffers.h"
#include "dsp/models/FilterHandler.h"

#include <array>
#include <functional>
#include <memory>

namespace Quarnel {

// Where an engine gets its circuits from.
using FilterHandlerFactory = std::function<std::unique_ptr<FilterHandler>(CircuitType, FilterStage)>;

// One of the two filter stages: its ten circuits, and what decides whether the chosen one has to run.
class Stage {
public:
    Stage(FilterStage kind, const FilterHandlerFactory& makeHandler);

    void SetSampleRate(double rate);
    // Empties every circuit, so that the chosen one has to be settled again.
    void Reset();

    // Starts a sub-block of count samples, or jumps for a count of 0.
    void Update(const StageParams& newParams, int count);

    // Brings a newly chosen circuit to rest, and leaves a running one alone.
    void Settle(Pair cutoff, Pair resonance);
    bool IsSettled() const { return settled; }

    // It is switched on, or still fading out.
    bool IsEnabled() const { return params.active || fade.GetWeight() > SilenceLevel; }
    // A circuit is left out while nothing goes in or comes out, unless it could start to oscillate.
    bool MustRun(bool mainInputSilent) const;

    // Filters the audio buffer, and returns how hard the circuit was driven.
    Pair Filter(const StageBuffers& buffers, int count);

    Ramp drive, inverseDrive; // linear gains
    Fade fade;
    bool inputSilent = false, outputSilent = false; // in the last sub-block

private:
    static float GainOf(float decibels);
    FilterHandler* Chosen() const;

    std::array<std::unique_ptr<FilterHandler>, CircuitTypeCount> handlers;
    StageParams params;
    Memo<GainOf, float> gainOf;
    bool settled = false;
};

} // namespace Quarnel
