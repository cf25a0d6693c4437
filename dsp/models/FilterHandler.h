#pragma once

#include "dsp/models/Pair.h"

#include <memory>

namespace Quarnel {

// The circuits in the order of their menu; presets store these numbers.
enum class CircuitType { Ms2Md, SmpMd, OsrMd, Ms1Hd, Ms2Hd, SmpHd, OsrHd, JprHd, ShrHd, PrdHd };
inline constexpr int CircuitTypeCount = 10;

enum class FilterStage { LowPass, HighPass };

// One circuit as the filter of one stage. Cutoffs are in hertz, and a resonance of 1 is the edge of self-oscillation.
// A handler needs a sample rate before it settles or filters. It belongs to the audio thread and never allocates.
class FilterHandler {
public:
    virtual ~FilterHandler() = default;

    virtual void SetSampleRate(double rate) = 0;

    // Zeroes every voltage and charge. That is not a circuit's state of rest: settle it before it is heard.
    virtual void Reset() = 0;

    // These put the circuit at its operating point for a silent input, so that it starts without a thump.
    virtual void Settle2Pole(Pair cutoff, Pair resonance) = 0;
    virtual void Settle4Pole(Pair cutoff, Pair resonance) = 0;

    // Each array holds count pairs, and out may be in. The resonances are overwritten with those the circuit was given.
    virtual void Process2Pole(Pair* out, const Pair* in, const Pair* cutoff, Pair* resonance, int count) = 0;
    virtual void Process4Pole(Pair* out, const Pair* in, const Pair* cutoff, Pair* resonance, int count) = 0;

    // The hardest that the circuit has been driven since the last call; at 1 one of its elements begins to clip.
    virtual Pair TakeLevel() = 0;
};

std::unique_ptr<FilterHandler> MakeFilterHandler(CircuitType type, FilterStage stage);

} // namespace Quarnel
