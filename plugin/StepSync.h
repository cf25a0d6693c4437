#pragma once

#include "dsp/engine/LfoRhythmic2.h"
#include "dsp/engine/Oversampler.h"
#include "plugin/Transport.h"

#include <climits>
#include <optional>

namespace Quarnel {

// Keeps LFO 2 on the host's beat. The host's position gives the step of the tempo grid; for every fourth step it finds
// the sample at which the LFO must be put on that step, and after a start or a jump it puts the LFO where the grid
// stands. It is for the audio thread.
class StepSync {
public:
    static constexpr int NoEdge = INT_MAX;

    void Reset() { *this = {}; }

    // Looks for an edge in the block that the transport has just advanced over.
    void StartBlock(const Transport& transport, LfoRhythmic2& lfo, const Oversampler& oversampler);
    void EndBlock(int numSamples);

    // In host samples from the start of the block. It may lie in a later block.
    int GetEdge() const { return stepEdge; }

    // At the edge: clears it and gives the step that starts there.
    int TakeStep();

private:
    // Each gives the edge in beats from the start of the stretch, and sets the step that starts there.
    std::optional<double> FindEdgeInShortStretch(const Transport& transport, double stepsPerBeat, int stepCount);
    std::optional<double> FindFirstEdge(const Transport& transport, double stepsPerBeat, int stepCount);

    int stepEdge = NoEdge;
    int stepCounter = 0; // the step that starts at the edge
};

} // namespace Quarnel
