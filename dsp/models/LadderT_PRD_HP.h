#pragma once

#include "dsp/models/Cascade.h"

namespace Quarnel {

// The high-pass circuit of "PRD HD": a differential amplifier and four sections. Each section is a series capacitor, a
// pair of biased junctions to ground as its resistor, and a follower. Junctions conduct more as they are driven, so
// here a loud signal raises the cutoff.
//
//   in -- clip --||--+-- amplifier -- section -- section --+-- section -- section --||--+-- 4-pole
//                    |       | -                           +--||-- 2-pole               |
//                    +-(-)- resonance -(+)----------------------------------------------+
class LadderT_PRD_HP : public CascadeModel<LadderT_PRD_HP> {
    friend FullModel;

    struct Nodes : StageValues {
        Pair in, coupled; // before and behind the input coupling
        Pair difference;  // between the amplifier's inputs
        TapVoltages taps;
    };

    void VisitCapacitors(auto visit) {
        visit(input, nodes.in - nodes.coupled);
        for (int k = 0; k < StageCount; ++k)
            visit(capacitors[k], nodes.c[k] - nodes.InputOf(k));
        VisitTaps(visit, nodes.taps);
    }

    void SetConstants(double rate);
    Sample Solve(Pair in, Pair cutoff, Pair resonance, int passLimit);

    Nodes nodes{};
    Coupling input;
    PerStage<Capacitor> capacitors{{{27e-9}, {27e-9}, {27e-9}, {27e-9}}};
    Pair biasScale{};
};

extern template class FullModel<LadderT_PRD_HP>;

} // namespace Quarnel
