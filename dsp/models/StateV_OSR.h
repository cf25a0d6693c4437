#pragma once

#include "dsp/models/FullModel.h"

namespace Quarnel {

// "OSR HD": the circuit of StateVariable.h, solved, with its input and its low-pass output coupled by capacitors.
class StateV_OSR : public FullModel<StateV_OSR> {
public:
    void SetOutputMix(double lowPass, double highPass) {
        lowPassWeight = lowPass;
        highPassWeight = highPass;
    }

private:
    friend FullModel;

    struct Nodes {
        Pair in, coupled; // before and behind the input coupling
        Pair high;
        Pair c1, band; // each integrator's capacitor and its follower
        Pair c2, low;
        Pair limited; // the limiter's output
        Pair out;     // behind the output coupling
    };

    void VisitCapacitors(auto visit) {
        visit(input, nodes.in - nodes.coupled);
        visit(capacitor1, nodes.c1);
        visit(capacitor2, nodes.c2);
        visit(output, nodes.low - nodes.out);
    }

    void SetConstants(double rate);
    Sample Solve(Pair in, Pair cutoff, Pair resonance, int passLimit);

    Nodes nodes{};
    Coupling input, output;
    Capacitor capacitor1{1e-9}, capacitor2{1e-9};
    Pair biasScale{};
    Pair lowPassWeight = 1, highPassWeight = 0;
};

extern template class FullModel<StateV_OSR>;

} // namespace Quarnel
