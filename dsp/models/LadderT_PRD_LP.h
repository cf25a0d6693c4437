#pragma once

#include "dsp/models/Cascade.h"

namespace Quarnel {

// The low-pass circuit of "PRD HD": a transistor ladder. A differential pair turns the input less the feedback into a
// current, and each of four capacitors is charged by the current of the transistors below it less that of its own. One
// bias current runs through them all and sets the cutoff.
//
//   in -- clip -- R -||----- pair -- rung -- rung --+-- rung -- rung -- follower --+--||-- 4-pole
//                             |                     +-- follower --||-- 2-pole     |
//                             +--||- R -- resonance -------------------------------+
class LadderT_PRD_LP : public CascadeModel<LadderT_PRD_LP> {
    friend FullModel;

    // What couples a source to a base of the input pair: 10 kOhm and 10 uF in series, and 10 kOhm on to a bias voltage.
    struct BaseCoupling : Coupling {
        double bias;

        explicit BaseCoupling(double biasVolts) : Coupling(1 / 20e3), bias(biasVolts) {}

        Line Base() const { return bias + 0.5 * Transfer()(Line{1, -bias}); }
        Pair Across(Pair source, Pair base) const { return source - bias - 2 * (base - bias); }
    };

    // The stages' inputs and outputs are currents, but for the last output, which is the 4-pole follower's.
    struct Nodes : StageValues {
        Pair in, feedback;                // the two sources
        Pair inputBase, feedbackBase;     // and where they arrive
        Pair twoPoleDrive, fourPoleDrive; // the followers' inputs
        TapVoltages taps;
    };

    void VisitCapacitors(auto visit) {
        visit(input, input.Across(nodes.in, nodes.inputBase));
        visit(feedbackCoupling, feedbackCoupling.Across(nodes.feedback, nodes.feedbackBase));
        for (int k = 0; k < StageCount; ++k)
            visit(capacitors[k], nodes.c[k]);
        VisitTaps(visit, nodes.taps);
    }

    void SetConstants(double rate);
    Sample Solve(Pair in, Pair cutoff, Pair resonance, int passLimit);
    Nodes Pass(const Nodes& estimate, Pair clipped, Pair inputBase, const Transconductor& pair, Pair loopGain) const;

    Nodes nodes{};
    BaseCoupling input{2.5}, feedbackCoupling{2.499};
    PerStage<Capacitor> capacitors{{{26e-9}, {27e-9}, {28e-9}, {27e-9}}};
    Pair biasScale{};
};

extern template class FullModel<LadderT_PRD_LP>;

} // namespace Quarnel
