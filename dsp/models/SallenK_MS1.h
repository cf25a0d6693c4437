#pragma once

#include "dsp/models/FullModel.h"

// "MS1 HD": a Sallen-Key filter whose resistors are transistor junctions. All of them hang from one bias voltage, which
// sets their conductance and so the cutoff; the difference between the currents of two acts as a resistor between
// their nodes. That holds for a few millivolts only, so the input is scaled far down and a limiting amplifier brings
// the signal back up.
//
//   low-pass    in --> junctions --+--> junctions --+--> buffer --> limiter --> out
//                                 10n              10n
//                               feedback          ground
//
// In the high-pass circuit the capacitors and the junctions change places. Couplings on both sides of the limiter keep
// the buffer's offset out of it and out of the feedback.
namespace Quarnel {

// What the two "MS1 HD" circuits share: the bias of the junctions, and the amplifier behind the second capacitor.
template <class Circuit>
class SallenK_MS1 : public FullModel<Circuit> {
protected:
    struct Nodes {
        Pair in, coupled;             // before and behind the input coupling
        Pair bias, c1, c2;            // the junctions' common node, and the two capacitor nodes
        Pair buffered, limiterIn;     // on either side of the buffer's coupling
        Pair out, returned, feedback; // the limiter; behind its coupling; behind the resonance control
    };

    // What a circuit's own network decides in one pass.
    struct Network {
        Pair coupled, c1, c2;
    };

    void VisitCouplings(auto visit) {
        visit(input, nodes.in - nodes.coupled);
        visit(bufferCoupling, nodes.buffered - nodes.limiterIn);
        visit(limiterCoupling, nodes.out - nodes.returned);
    }

    void SetConstants(double rate);
    Sample Solve(Pair in, Pair cutoff, Pair resonance, int passLimit);

    Nodes nodes{};
    Coupling input, bufferCoupling, limiterCoupling;
    Capacitor capacitor1{10e-9}, capacitor2{10e-9};
    Pair junctionLimit{}; // the voltage from which a junction goes on as a straight line
    Pair nodeLimit{};     // of c1 and c2

private:
    Pair biasScale{}, nodeDriveScale{};
};

// The low-pass circuit of "MS1 HD".
class SallenK_MS1_LP : public SallenK_MS1<SallenK_MS1_LP> {
    friend FullModel;
    friend SallenK_MS1;

    static constexpr double InputGain = 0.430007, ResonanceGain = 0.0328298969072165;
    static constexpr double BiasTrim = 1, NodeLimitShare = 0.1;

    void VisitCapacitors(auto visit) {
        VisitCouplings(visit);
        visit(capacitor1, nodes.c1 - nodes.feedback);
        visit(capacitor2, nodes.c2);
    }

    Network SolveNetwork(const Nodes& estimate, Pair in, Pair bias, Line feedbackFromC2) const;
};

// The high-pass circuit of "MS1 HD".
class SallenK_MS1_HP : public SallenK_MS1<SallenK_MS1_HP> {
    friend FullModel;
    friend SallenK_MS1;

    static constexpr double InputGain = 0.445115, ResonanceGain = 0.03231958762886598;
    static constexpr double BiasTrim = 0.993377, NodeLimitShare = 0.2;

    void VisitCapacitors(auto visit) {
        VisitCouplings(visit);
        visit(capacitor1, nodes.c1 - nodes.coupled);
        visit(capacitor2, nodes.c2 - nodes.c1);
    }

    void SetConstants(double rate);
    Network SolveNetwork(const Nodes& estimate, Pair in, Pair bias, Line feedbackFromC2) const;

    RailSwitches rails;
};

extern template class FullModel<SallenK_MS1_LP>;
extern template class FullModel<SallenK_MS1_HP>;

} // namespace Quarnel
