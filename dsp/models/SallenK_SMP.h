#pragma once

#include "dsp/models/OtaSallenKey.h"

namespace Quarnel {

// The low-pass circuit of "SMP HD".
class SallenK_SMP_LP : public OtaSallenKey<SallenK_SMP_LP> {
public:
    static constexpr int PassLimit = 12;

    SallenK_SMP_LP();

private:
    friend FullModel;

    struct Nodes {
        Pair in, coupled;    // ahead of the input coupling and behind it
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
        Pair in, coupled;    // ahead of the input coupling and behind it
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
