#pragma once

#include "dsp/models/OtaSallenKey.h"

// "MS2 HD": a Sallen-Key filter of two OTA stages. Each OTA charges a capacitor until the buffer behind it follows the
// OTA's input. The output returns to the first stage through the resonance control and an amplifier that diodes limit.
//
//   low-pass    in --> OTA --+--> buffer --> OTA --+--> buffer --> out
//                           2n2                   2n2
//                         feedback               ground
//
// The high-pass circuit is the same with the ends swapped: the signal enters at the foot of each capacitor, and the
// OTAs take the feedback and ground. Its capacitor nodes ride on the signal, so switches hold them to the rails.
namespace Quarnel {

// The voltages of the "MS2 HD" circuits.
struct SallenK_MS2_Nodes {
    Pair in, coupled;    // before and behind the input coupling
    Pair c1, y1, c2, y2; // each stage's capacitor node and its buffer
    Pair out, feedback;
};

// The low-pass circuit of "MS2 HD".
class SallenK_MS2_LP : public OtaSallenKey<SallenK_MS2_LP> {
public:
    SallenK_MS2_LP();

private:
    friend FullModel;

    void VisitCapacitors(auto visit) {
        visit(input, nodes.in - nodes.coupled);
        visit(capacitor1, nodes.c1 - nodes.feedback);
        visit(capacitor2, nodes.c2);
        visit(output, nodes.y2 - nodes.out);
    }

    Sample Solve(Pair in, Pair cutoff, Pair resonance, int passLimit);

    SallenK_MS2_Nodes nodes{};
};

// The high-pass circuit of "MS2 HD".
class SallenK_MS2_HP : public OtaSallenKey<SallenK_MS2_HP> {
public:
    SallenK_MS2_HP();

private:
    friend FullModel;

    void VisitCapacitors(auto visit) {
        visit(input, nodes.in - nodes.coupled);
        visit(capacitor1, nodes.c1 - nodes.coupled);
        visit(capacitor2, nodes.c2 - nodes.y1);
        visit(output, nodes.y2 - nodes.out);
    }

    void SetConstants(double rate);
    Sample Solve(Pair in, Pair cutoff, Pair resonance, int passLimit);

    SallenK_MS2_Nodes nodes{};
    RailSwitches rails;
};

extern template class FullModel<SallenK_MS2_LP>;
extern template class FullModel<SallenK_MS2_HP>;

} // namespace Quarnel
