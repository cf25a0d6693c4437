#pragma once

#include "dsp/engine/GainLaw.h"
#include "dsp/engine/ModMatrix.h"
#include "dsp/engine/Modulators.h"
#include "dsp/engine/WorkBuffers.h"
#include "dsp/models/Pair.h"

#include <optional>

namespace Quarnel {

// Works out the factors by which the matrix turns the pre and the post gain down.
class GainModulator {
public:
    // Fills the two factor buffers and returns the largest product of the two. While the output is silent nobody can
    // hear the factors, and they stand still.
    double Process(const ModMatrix& matrix, const Modulators& modulators, bool outputSilent, const WorkBuffers& buffers,
                   int count);

    // The next sub-block starts from its own depths.
    void Reset() { last.reset(); }

private:
    struct Laws {
        GainLaw pre, post;
        bool operator==(const Laws&) const = default;
    };

    double Hold(const WorkBuffers& buffers, int count) const;
    static void Fill(const Laws& laws, const SourceSignals& sources, Pair* pre, Pair* post, int count);
    static void FillMoving(const Laws& from, const Laws& to, const SourceSignals& sources, Pair* pre, Pair* post,
                           int count);

    Pair lastPre = 1, lastPost = 1;
    std::optional<Laws> last; // those of the sub-block before, unless nobody heard it
    bool atRest = false;      // the sub-block before had no depths and left both gains at 1
};

} // namespace Quarnel
