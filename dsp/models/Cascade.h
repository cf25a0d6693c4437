#pragma once

#include "dsp/models/FullModel.h"

#include <array>

// What the four-stage circuits share: the solve along the chain of stages, and the two output taps.
namespace Quarnel {

inline constexpr int StageCount = 4;

template <class T>
using PerStage = std::array<T, StageCount>;

// {make(0), make(1), make(2), make(3)}
inline auto ForEachStage(auto make) {
    return std::array{make(0), make(1), make(2), make(3)};
}

// The chords of four like elements, from a function that finds two at a time.
inline PerStage<Line> ChordsAt(const auto& element, const PerStage<Pair>& estimates) {
    const auto [first, second] = element.ChordsAt(estimates[0], estimates[1]);
    const auto [third, fourth] = element.ChordsAt(estimates[2], estimates[3]);
    return {first, second, third, fourth};
}

// The voltages along the four stages.
struct StageValues {
    Pair input;       // of the first stage
    PerStage<Pair> c; // each stage's capacitor node
    PerStage<Pair> y; // and its output, which is the input of the next

    Pair InputOf(int stage) const { return stage == 0 ? input : y[stage - 1]; }
    std::array<Pair, 3> InnerOutputs() const { return {y[0], y[1], y[2]}; }
};

// The largest magnitude among the stages.
inline Pair Peak(const PerStage<Pair>& x) {
    return Max(Max(Abs(x[0]), Abs(x[1])), Max(Abs(x[2]), Abs(x[3])));
}

// The four stages in one pass, with every element replaced by a straight line.
struct LinearCascade {
    PerStage<Line> node;   // each capacitor node against the input of its stage
    PerStage<Line> output; // each output against its capacitor node
    Pair nodeLimit;

    // The last output against the first input.
    Line Transfer() const { return Stage(3)(Stage(2))(Stage(1)(Stage(0))); }

    // Each node is held within the limit before the next stage sees it. That seldom acts, and without it no stage has
    // to wait for all those before it.
    StageValues Propagate(Pair input) const {
        const Pair second = Stage(1)(Stage(0))(input);
        StageValues values{input, {}, {Stage(0)(input), second, Stage(2)(second), Transfer()(input)}};
        values.c = ForEachStage([&](int k) { return node[k](values.InputOf(k)); });
        if ((Peak(values.c) <= nodeLimit).All()) [[likely]]
            return values;

        for (int k = 0; k < StageCount; ++k) {
            values.c[k] = Clamp(node[k](values.InputOf(k)), nodeLimit);
            values.y[k] = output[k](values.c[k]);
        }
        return values;
    }

    Line Stage(int k) const { return output[k](node[k]); }
};

// A high-pass section: the node behind a series capacitor against the voltage before it, given the current that a load
// draws from the node.
inline Line NodeBehind(const Capacitor& capacitor, Line load) {
    const Pair resistance = 1 / (capacitor.conductance + load.slope);
    return resistance * Line{capacitor.conductance, -capacitor.history - load.offset};
}

// The voltages across the couplings of the two output taps.
struct TapVoltages {
    Pair twoPole, fourPole;
};

// The frame of a circuit with an output tap behind its second and its fourth stage, each through a Coupling. The
// circuit keeps the voltages across the two as nodes.taps.
template <class Circuit>
class CascadeModel : public FullModel<Circuit> {
public:
    void SetOutputMix(double twoPole, double fourPole) {
        twoPoleWeight = twoPole;
        fourPoleWeight = fourPole;
    }

protected:
    void VisitTaps(auto visit, TapVoltages across) {
        visit(twoPoleTap, across.twoPole);
        visit(fourPoleTap, across.fourPole);
    }

    Pair MixTaps(Pair second, Pair fourth, TapVoltages& across) const {
        const Pair twoPole = twoPoleTap(second), fourPole = fourPoleTap(fourth);
        across = {second - twoPole, fourth - fourPole};
        return fourPoleWeight * fourPole + twoPoleWeight * twoPole;
    }

    Coupling twoPoleTap, fourPoleTap;

private:
    Pair twoPoleWeight = 1, fourPoleWeight = 0;
};

} // namespace Quarnel
