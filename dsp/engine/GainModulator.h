#pragma once

#include "dsp/engine/ModMatrix.h"
#include "dsp/engine/Modulators.h"
#include "dsp/engine/WorkBuffers.h"
#include "dsp/models/Pair.h"

namespace Quarnel {

// Works out the factors by which the matrix turns the pre and the post gain down.
class GainModulator {
public:
    // Fills the two factor buffers and returns the largest product of the two. While the output is silent nobody can
    // hear the factors, and they stand still.
    double Process(const ModMatrix& matrix, const Modulators& modulators, bool outputSilent, const WorkBuffers& buffers,
                   int count);

private:
    double Hold(const WorkBuffers& buffers, int count) const;

    Pair lastPre = 1, lastPost = 1;
};

} // namespace Quarnel
