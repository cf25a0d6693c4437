#pragma once

#include "dsp/models/OtaStages.h"

namespace Quarnel {

// "JPR HD": four OTA stages in a loop with a fifth OTA, whose bias is the resonance. That OTA weighs the last stage
// against the input, so the loop gives back some or all of the pass band that it takes.
//
//   in -- clip --||--+-------(+)-- stage -- stage --+-- stage -- stage --+--||-- 4-pole
//                    |        | -                   +--||-- 2-pole       |
//                    +-(-)-- OTA --(+)-----------------------------------+
template <class Stages>
class Cascade_JPR : public CascadeModel<Cascade_JPR<Stages>> {
    friend FullModel<Cascade_JPR>;

    using Nodes = OtaCascadeNodes;
    static constexpr bool IsLowPass = Stages::IsLowPass;

    void VisitCapacitors(auto visit) {
        visit(input, nodes.in - nodes.coupled);
        stages.VisitCapacitors(visit, nodes);
        this->VisitTaps(visit, nodes.taps);
    }

    void SetConstants(double rate);
    Sample Solve(Pair in, Pair cutoff, Pair resonance, int passLimit);

    Nodes nodes{};
    Coupling input;
    Stages stages;
};

using Cascade_JPR_LP = Cascade_JPR<LowPassOtaStages>;
using Cascade_JPR_HP = Cascade_JPR<HighPassOtaStages>;

extern template class FullModel<Cascade_JPR_LP>;
extern template class FullModel<Cascade_JPR_HP>;

} // namespace Quarnel
