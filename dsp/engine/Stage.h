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
//
// A new circuit, or the same one with the other number of poles, fades in over the one it replaces while both run.
// Each circuit is there twice, so that the two of a fade never share their state. A switch that comes while another
// fades waits for it.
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
    // A stage that is left out has nothing to fade from.
    void DropOutgoing() { outgoing.handler = nullptr; }

    Ramp drive, inverseDrive; // linear gains
    Fade fade;
    bool inputSilent = false, outputSilent = false; // in the last sub-block

private:
    // A circuit in the mode in which it runs.
    struct Running {
        FilterHandler* handler = nullptr;
        bool fourPole = false;

        Pair Filter(const StageBuffers& buffers, int count) const;
    };

    static float GainOf(float decibels);
    void SwitchCircuit(const StageParams& old, int count);
    Running Chosen() const;
    FilterHandler* HandlerOf(int circuit) const; // in the chosen bank
    Pair FilterBoth(const StageBuffers& buffers, int count);
    void CrossFade(Pair* audio, int count);

    // While two circuits run, they take turns over pieces of this many samples.
    static constexpr int PieceLength = 64;

    std::array<std::array<std::unique_ptr<FilterHandler>, CircuitTypeCount>, 2> handlers;
    int bank = 0; // of the chosen circuit
    Running outgoing;
    Fade crossFade; // the weight of the chosen circuit
    std::array<Pair, PieceLength> outgoingAudio, outgoingResonance;
    StageParams params;
    Memo<GainOf, float> gainOf;
    bool settled = false;
};

} // namespace Quarnel
