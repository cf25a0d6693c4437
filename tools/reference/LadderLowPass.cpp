// The transistor ladder low-pass of "PRD HD": an input pair, four capacitors charged by tanh transconductors, two
// tanh followers (after the second and the fourth capacitor) and coupling networks at the pair's two bases and the
// taps.

#include "tools/reference/Circuits.h"

namespace Reference {

std::unique_ptr<Circuit> MakeLadderHighPass(); // the other circuit of "PRD HD", which has a file of its own

namespace {

constexpr double Gr = 1e-4;                     // every 10 kOhm
constexpr double Vt = 0.02583979328165375;      // thermal voltage
constexpr double PairScale = 1 / (2 * Vt);      // tanh argument per volt of the pair and the rungs
constexpr double FollowerScale = PairScale / 2; // and of the followers
constexpr double FollowerAmplitude = 2 / FollowerScale;
constexpr double FollowerOffset = 0.0015;               // volts
constexpr double NodeLimit = 0.17403259423792267;       // volts on a ladder capacitor
constexpr double InputGain = 0.407463;                  // volts at full scale
constexpr double InputBias = 2.5, FeedbackBias = 2.499; // volts
constexpr double LadderFarads[4] = {26e-9, 27e-9, 28e-9, 27e-9};

// A 10 uF capacitor from a source through 10 kOhm to a base, which 10 kOhm holds at a bias.
struct Coupling {
    double conductance, history;

    // The base and the node between resistor and capacitor, for the source's voltage.
    std::pair<double, double> Solve(double source, double bias) const {
        const double g = conductance, j = 1 / (Gr + g), q = (Gr + g) - j * g * g;
        const double middle = (j * g * history - history) / q + (Gr / q) * source + (j * Gr * g / q) * bias;
        return {j * history + j * g * middle + j * Gr * bias, middle};
    }
};

// A tanh element linearised by its chord through the origin: the current at v is offset + slope * v.
struct Chord {
    double offset, slope;
};

Chord ChordOf(double v, double scale, double amplitude) {
    const Odd t = TanhOf(v * scale);
    const double slope = t.ratio * amplitude * scale;
    return {t.value * amplitude - slope * v, slope};
}

struct Nodes {
    double p[4], e2, e4, fb, bI, bF, y, mF;
};

class LadderLowPass final : public CircuitOf<LadderLowPass> {
public:
    void SetSampleRate(double rate) override {
        fs = rate;
        for (Capacitor* coupling : {&inputCoupling, &feedbackCoupling, &twoPoleTap, &fourPoleTap})
            coupling->conductance = 2 * 10e-6 * rate;
        for (int j = 0; j < 4; ++j)
            ladder[j].conductance = 2 * LadderFarads[j] * rate;
    }

    double Settle(double in, double cutoff, double resonance) override {
        Reset();
        const double open[4] = {Open, Open, Open, Open};
        const Coupling input{Open, 0}, feedback{Open, 0};
        const double noHistory[4] = {};
        const Solution s = Solve(in, cutoff, resonance, open, noHistory, input, feedback, 32);
        nodes = s.nodes;
        const double g = Open / (Gr + Open);
        const double o2 = g * s.u2, o4 = g * s.u4;
        inputCoupling.HoldAt(s.mI - nodes.bI);
        feedbackCoupling.HoldAt(nodes.mF - nodes.bF);
        for (int j = 0; j < 4; ++j)
            ladder[j].HoldAt(nodes.p[j]);
        twoPoleTap.HoldAt(s.u2 - o2);
        fourPoleTap.HoldAt(s.u4 - o4);
        ClearLevel();
        return (fourPoleMix * o4 + twoPoleMix * o2) * (1 / InputGain);
    }

    double Process(double in, double cutoff, double resonance) override {
        double conductance[4], history[4];
        for (int j = 0; j < 4; ++j)
            conductance[j] = ladder[j].conductance, history[j] = ladder[j].history;
        const Solution s = Solve(in, cutoff, resonance, conductance, history, AsCoupling(inputCoupling),
                                 AsCoupling(feedbackCoupling), 8);
        nodes = s.nodes;
        const double o2 = twoPoleTap.history / (Gr + twoPoleTap.conductance) +
                          twoPoleTap.conductance / (Gr + twoPoleTap.conductance) * s.u2;
        const double o4 = fourPoleTap.history / (Gr + fourPoleTap.conductance) +
                          fourPoleTap.conductance / (Gr + fourPoleTap.conductance) * s.u4;
        NoteLevel(
            std::max({std::abs(nodes.p[3] - FollowerOffset) * 0.45 * FollowerScale,
                      std::abs(nodes.bI - nodes.bF) * 0.45 * PairScale, std::abs(nodes.p[0]) * 0.45 * PairScale}));
        inputCoupling.Advance(s.mI - nodes.bI);
        feedbackCoupling.Advance(nodes.mF - nodes.bF);
        for (int j = 0; j < 4; ++j)
            ladder[j].Advance(nodes.p[j]);
        twoPoleTap.Advance(s.u2 - o2);
        fourPoleTap.Advance(s.u4 - o4);
        return (fourPoleMix * o4 + twoPoleMix * o2) * (1 / InputGain);
    }

private:
    struct Solution {
        Nodes nodes;
        double mI, u2, u4;
    };

    void Reset() {
        nodes = {};
        for (Capacitor* c : {&inputCoupling, &feedbackCoupling, &ladder[0], &ladder[1], &ladder[2], &ladder[3],
                             &twoPoleTap, &fourPoleTap})
            c->history = 0;
    }

    Coupling AsCoupling(const Capacitor& c) const { return {c.conductance, c.history}; }

    Solution Solve(double in, double cutoff, double resonance, const double (&g)[4], const double (&h)[4],
                   Coupling input, Coupling feedback, int passLimit) {
        const double k = 4.04 * resonance, makeUp = 0.309 * k + 1;
        const Odd clip = TanhOf(in / 6.2);
        const double y = clip.value * ((k + 1) / makeUp * (InputGain * 6.2));
        const double theta = std::min(std::max(std::max(cutoff, 1.0) * 3.14159 / fs, 0.0), 1.54);
        const double bias = TanPrewarp(theta) * ladder[0].conductance * (2 * Vt);
        const auto [bI, mI] = input.Solve(y, InputBias);

        Nodes estimate = nodes, next{};
        double lastE2 = 0;
        Chord follower{};
        for (int pass = 1;; ++pass) {
            lastE2 = estimate.e2;
            follower = ChordOf(-estimate.e4, FollowerScale, FollowerAmplitude);
            // The follower inverts: its output at p4 is offset - slope * (p4 - offset voltage), times k at the source.
            const auto feedbackAt = [&](double p4) {
                return k * (follower.offset - follower.slope * (p4 - FollowerOffset));
            };
            const Chord pair = ChordOf(estimate.bI - estimate.bF, PairScale, bias);
            Chord rung[4];
            for (int j = 0; j < 4; ++j)
                rung[j] = ChordOf(estimate.p[j], PairScale, bias);

            // Each capacitor after the first as an affine function of the one before.
            double offset[4] = {}, factor[4] = {};
            for (int j = 1; j < 4; ++j) {
                const double d = 1 / (rung[j].slope + g[j]);
                offset[j] = (rung[j - 1].offset - (rung[j].offset + h[j])) * d;
                factor[j] = rung[j - 1].slope * d;
            }
            // p4 = a + b p1, and the feedback base follows p4 through the network.
            double a = 0, b = 1;
            for (int j = 1; j < 4; ++j)
                a = offset[j] + factor[j] * a, b = factor[j] * b;
            const auto baseAt = [&](double source) { return feedback.Solve(source, FeedbackBias).first; };
            const double base0 = baseAt(feedbackAt(a)), base1 = baseAt(feedbackAt(a + b)) - base0;
            // (g1 + G1) p1 = -Id - Gd (bI - bF(p1)) - I1 - h1
            const double p1 = (-pair.offset - pair.slope * (bI - base0) - rung[0].offset - h[0]) /
                              (g[0] + rung[0].slope - pair.slope * base1);

            next.p[0] = std::clamp(p1, -NodeLimit, NodeLimit);
            for (int j = 1; j < 4; ++j)
                next.p[j] = std::clamp(offset[j] + factor[j] * next.p[j - 1], -NodeLimit, NodeLimit);
            next.fb = feedbackAt(next.p[3]);
            std::tie(next.bF, next.mF) = feedback.Solve(next.fb, FeedbackBias);
            next.bI = bI, next.y = y;
            next.e2 = next.p[1] - FollowerOffset, next.e4 = next.p[3] - FollowerOffset;

            bool rest = AtRest(estimate.e4, next.e4) && AtRest(estimate.fb, next.fb) && AtRest(estimate.bF, next.bF) &&
                        AtRest(estimate.bI, next.bI) && AtRest(estimate.y, next.y);
            for (int j = 0; j < 4; ++j)
                rest = rest && AtRest(estimate.p[j], next.p[j]);
            estimate = next;
            if (passes.Stop(pass, passLimit, rest))
                break;
        }
        const Chord twoPole = ChordOf(-lastE2, FollowerScale, FollowerAmplitude);
        const double u2 = makeUp * (twoPole.offset - twoPole.slope * (next.p[1] - FollowerOffset));
        const double u4 = makeUp * (follower.offset - follower.slope * (next.p[3] - FollowerOffset));
        return {next, mI, u2, u4};
    }

    double fs = 0;
    Nodes nodes{};
    Capacitor inputCoupling, feedbackCoupling, ladder[4], twoPoleTap, fourPoleTap;
};

} // namespace

std::unique_ptr<Circuit> MakeLadderLowPass() {
    return std::make_unique<LadderLowPass>();
}

std::unique_ptr<Circuit> MakeLadder(bool lowPass) {
    return lowPass ? MakeLadderLowPass() : MakeLadderHighPass();
}

} // namespace Reference
