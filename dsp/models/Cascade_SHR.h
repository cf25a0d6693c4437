#pragma once

#include "dsp/models/OtaStages.h"

namespace Quarnel {

// "SHR HD": four OTA stages with a hard-saturating amplifier in their feedback path. The loop takes pass band as the
// resonance rises, and an OTA booster on each tap gives it back. The high-pass circuit also couples its feedback
// through a capacitor, and holds its summing node within the rails.
//
//   in -- clip --||--(+)-- stage -- stage --+-- stage -- stage --+-- booster --||-- 4-pole
//                     | -                   +--------------------|-- booster --||-- 2-pole
//                     +-------------- saturator -----------------+
template <class Stages>
class Cascade_SHR : public CascadeModel<Cascade_SHR<Stages>> {
public:
    Cascade_SHR() {
        if constexpr (!IsLowPass)
            this->twoPoleTap.load = 1 / 50e3;
    }

private:
    friend FullModel<Cascade_SHR>;

    using Nodes = OtaCascadeNodes;
    static constexpr bool IsLowPass = Stages::IsLowPass;

    void VisitCapacitors(auto visit) {
        visit(input, nodes.in - nodes.coupled);
        stages.VisitCapacitors(visit, nodes);
        if constexpr (!IsLowPass)
            visit(feedbackCoupling, nodes.y[3] - nodes.sensed);
        this->VisitTaps(visit, nodes.taps);
    }

    void SetConstants(double rate);
    Sample Solve(Pair in, Pair cutoff, Pair resonance, int passLimit);
    Nodes Pass(const Nodes& estimate, Pair clipped, Pair coupled, const Transconductor& ota, Pair feedbackScale) const;

    Nodes nodes{};
    Coupling input, feedbackCoupling;
    Stages stages;
};

using Cascade_SHR_LP = Cascade_SHR<LowPassOtaStages>;
using Cascade_SHR_HP = Cascade_SHR<HighPassOtaStages>;

extern template class FullModel<Cascade_SHR_LP>;
extern template class FullModel<Cascade_SHR_HP>;

} // namespace Quarnel
