#pragma once

#include "dsp/models/OtaSallenKey.h"

// "SMP HD": a Sallen-Key filter of two OTA stages whose resonance is mixed in ahead of the first. The band-pass signal
// returns through the resonance control and an amplifier that diodes limit, and a soft clip guards the input.
//
//   low-pass    in --> sum --> clip --> OTA --+--> buffer --> OTA --+--> buffer --> out
//                       ^                     1n     y1             1n     y2
//                    y1 - y2                ground                ground
//
// In the high-pass circuit the summing amplifier also subtracts y1, which leaves a one-pole high-pass at the sum. The
// second stage is a high-pass of y1, so y2 is the band-pass signal, and the sum less y2 is the output.
namespace Quarnel {

// The low-pass circuit of "SMP HD".
class SallenK_SMP_LP : public OtaSallenKey<SallenK_SMP_LP> {
public:
    static constexpr int PassLimit = 12;

    SallenK_SMP_LP();

private:
    friend FullModel;

    struct Nodes {
        Pair in, coupled;    // before and behind the input coupling
        Pair sum, clipped;   // of input and feedback
        Pair c1, y1, c2, y2; // each stage's capacitor node and its buffer
        Pair out;
    };

    void VisitCapacitors(auto visit) {
        visit(input, nodes.in - nodes.coupled);
        visit(capacitor1, nodes.c1);
        visit(capacitor2, nodes.c2);
        visit(output, nodes.y2 - nodes.out);
    }

    Sample Solve(Pair in, Pair cutoff, Pair resonance, int passLimit);

    Nodes nodes{};
};

// The high-pass circuit of "SMP HD".
class SallenK_SMP_HP : public OtaSallenKey<SallenK_SMP_HP> {
public:
    SallenK_SMP_HP();

private:
    friend FullModel;

    struct Nodes {
        Pair in, coupled;    // before and behind the input coupling
        Pair sum;            // input + feedback - y1
        Pair c1, y1, c2, y2; // each stage's capacitor node and its buffer
        Pair feedback, out;
    };

    void VisitCapacitors(auto visit) {
        visit(input, nodes.in - nodes.coupled);
        visit(capacitor1, nodes.c1);
        visit(capacitor2, nodes.c2 - nodes.y1);
        visit(output, nodes.sum - nodes.y2 - nodes.out);
    }

    Sample Solve(Pair in, Pair cutoff, Pair resonance, int passLimit);

    Nodes nodes{};
};

extern template class FullModel<SallenK_SMP_LP>;
extern template class FullModel<SallenK_SMP_HP>;

} // namespace Quarnel
