// "SHR HD": four OTA stages with rail followers, as in "JPR HD", but the resonance is a saturating feedback stage from
// the last follower into the summing node, and the two taps have boosters whose gain grows with the resonance.

#include "tools/reference/Circuits.h"
#include "tools/reference/Curves.h"

namespace Reference {
namespace {

constexpr double Gr = 1e-4;                // 10 kOhm loads of the couplings
constexpr double Vt = 0.02583979328165375; // thermal voltage
constexpr double StageScale = 560 / (2 * 68560 * Vt);
constexpr double FeedbackInputScale = 560 / (2 * 15560 * Vt);
constexpr double BoosterScale = 1000 * 0.5 / (2 * 76000 * Vt);
// Equals 68560 / 15560, about 4.406.
constexpr double FeedbackWeight = FeedbackInputScale / StageScale;
constexpr double Rail = 15, Leak = 1e-12;

// E is the clipped input, vI the same behind its coupling and vS the summing node. Each stage has
// a capacitor node x and a follower output y; vO is what the feedback senses and fb what it
// subtracts.
struct Nodes {
    double E, vI, vS, x[4], y[4], vO, fb;
};

struct Line {
    double a, b;

    // For example, {1, 2} then {3, 4} gives {7, 8}: an input of 1 becomes 3, then 15.
    Line Then(Line next) const { return {next.a + next.b * a, next.b * b}; } // next(this(v))
};

// Each sample, Solve finds all node voltages together from the capacitors' histories, and only
// then does VisitVoltages move the histories on. The nodes stay as the first estimate for the next
// sample. SetSampleRate must come first, since fs starts at 0 and is a divisor.
class CascadeShr final : public CircuitOf<CascadeShr> {
public:
    explicit CascadeShr(bool lowPass) : lowPass(lowPass) {}

    void SetSampleRate(double rate) override {
        fs = rate;
        for (Capacitor* coupling : {&input, &sensor, &twoPoleTap, &fourPoleTap})
            coupling->conductance = 2e-5 * rate;
        for (Capacitor& stage : stages)
            stage.conductance = 2 * 2.4e-10 * rate;
        // Up to 84 kHz the 0.25 decides; above that, 21000 / rate does.
        const double band = std::min(std::min(0.25, 21000 / rate) * 3.14159, 1.54);
        railConductance = stages[0].conductance * TanPrewarp(band);
        // Dividing the followers by this slope gives them a slope of 1 at that voltage.
        followerBias = Value(Curves::RailSlope, -Value(Curves::Rail, 0));
    }

    double Settle(double in, double cutoff, double resonance) override {
        nodes = {};
        for (Capacitor* c : AllCapacitors())
            c->history = 0;
        // With almost no conductance and no history, a capacitor passes no direct current, so
        // Solve finds the resting point. The stage bias still comes from stages[0], so the cutoff
        // keeps its meaning. Starting from zeroed nodes, this gets 32 passes instead of 8.
        const Capacitor open{Leak, 0};
        const Capacitor openStages[4] = {open, open, open, open};
        const Taps taps = Solve(in, cutoff, resonance, open, open, openStages, open, open, 32);
        VisitVoltages(taps, [](Capacitor& c, double v) { c.HoldAt(v); });
        ClearLevel();
        return (twoPoleMix * taps.o2 + fourPoleMix * taps.o4) / InputGain();
    }

    double Process(double in, double cutoff, double resonance) override {
        const Taps taps = Solve(in, cutoff, resonance, input, sensor, stages, twoPoleTap, fourPoleTap, 8);
        const double feedbackScale = resonance * (LoopGain() / FeedbackWeight);
        NoteLevel(lowPass ? std::max({std::abs(feedbackScale * nodes.y[3]),
                                      StageScale * std::abs(nodes.vS + nodes.y[0]), std::abs(nodes.y[0]) / Rail})
                          : std::max({std::abs(feedbackScale * nodes.vO), StageScale * std::abs(nodes.y[0]),
                                      std::abs(nodes.y[3]) / Rail}));
        // Advancing must follow Solve, which reads the histories of the previous sample.
        VisitVoltages(taps, [](Capacitor& c, double v) { c.Advance(v); });
        return (twoPoleMix * taps.o2 + fourPoleMix * taps.o4) / InputGain();
    }

private:
    struct Taps {
        double w2, o2, w4, o4;
    };

    double InputGain() const { return lowPass ? 11.9041 : 10.9427; }
    double OtaTrim() const { return lowPass ? 1.00941 : 1.01; }
    double LoopGain() const { return lowPass ? 4.04 : 4.192; }

    // A node behind a coupling capacitor that a load holds to ground.
    static double Node(const Capacitor& c, double source, double load = Gr) {
        return (c.history + c.conductance * source) / (load + c.conductance);
    }

    std::array<Capacitor*, 8> AllCapacitors() {
        return {&input, &stages[0], &stages[1], &stages[2], &stages[3], &sensor, &twoPoleTap, &fourPoleTap};
    }

    void VisitVoltages(const Taps& taps, auto visit) {
        visit(input, nodes.E - nodes.vI);
        // A low-pass capacitor goes to ground, a high-pass one lies between the stage's input and
        // its node. These signs must match the equations in Solve.
        for (int k = 0; k < 4; ++k)
            visit(stages[k], lowPass ? nodes.x[k] : nodes.x[k] - (k == 0 ? nodes.vS : nodes.y[k - 1]));
        if (!lowPass)
            visit(sensor, nodes.y[3] - nodes.vO);
        visit(twoPoleTap, taps.w2 - taps.o2);
        visit(fourPoleTap, taps.w4 - taps.o4);
    }

    // Repeats a linear solution: every curve becomes a line at the estimate, the loop is solved
    // exactly for those lines, and the result is the next estimate. It leaves the result in nodes
    // and returns the taps before and behind their couplings.
    Taps Solve(double in, double cutoff, double resonance, const Capacitor& coupling, const Capacitor& sense,
               const Capacitor (&stage)[4], const Capacitor& tap2, const Capacitor& tap4, int passLimit) {
        const double E = Value(Curves::Clip15, InputGain() * in, Ends::Holding);
        const double vI = Node(coupling, E);
        // The cap of 1.54 stays below pi / 2, where the tangent has its pole. At 48 kHz, 1000 Hz
        // gives about 0.065 and the cap takes hold near 23.5 kHz.
        const double theta = std::min(std::max(std::max(cutoff, 1.0) * 3.14159 / fs, 0.0), 1.54);
        const double gm = TanPrewarp(theta) * (OtaTrim() / StageScale) * stages[0].conductance;
        const double feedbackScale = resonance * (LoopGain() / FeedbackWeight);
        const double limit = lowPass ? Rail : 2 * Rail;

        Nodes estimate = nodes, next{};
        double lastY2 = 0, lastY4 = 0;
        for (int pass = 1;; ++pass) {
            // Kept because estimate is overwritten before the loop ends, and the boosters need the
            // values the last pass started from.
            lastY2 = estimate.y[1], lastY4 = estimate.y[3];
            // Each stage's node against its input, and its follower against its node.
            Line node[4], follower[4];
            for (int k = 0; k < 4; ++k) {
                const double x0 = estimate.x[k], g = stage[k].conductance;
                // A high-pass node may pass the rails, up to 30 V; the curve is then read at the
                // rail, but the line is still anchored at x0.
                const double readAt = lowPass ? x0 : std::clamp(x0, -Rail, Rail);
                const double value = Value(Curves::Rail, readAt), slope = Value(Curves::RailSlope, readAt);
                follower[k] = {(value - slope * x0) / followerBias, slope / followerBias};
                const double inputEstimate = k == 0 ? estimate.vS : estimate.y[k - 1];
                const double z0 = lowPass ? -StageScale * (inputEstimate + estimate.y[k]) : -StageScale * estimate.y[k];
                const Odd t = TanhOf(z0);
                // The OTA current i = i0 + gz (z - z0), with z = -M (p + y) or -M y.
                const double i0 = gm * t.value, gz = gm * t.ratio;
                const double a = follower[k].a, b = follower[k].b;
                if (lowPass) {
                    // g x + h = i0 + gz (-M (p + a + b x) - z0)
                    const double total = g + gz * StageScale * b;
                    // With no offsets, a follower slope of 1 and gz * StageScale equal to g, the
                    // factor is -0.5; as g goes to 0 it nears -1, so each stage inverts.
                    node[k] = {(i0 - gz * (StageScale * a + z0) - stage[k].history) / total, -gz * StageScale / total};
                } else {
                    // g (p - x) - h + i0 + gz (-M (a + b x) - z0) + up (15 - x) + down (-15 - x) = 0
                    const double up = (x0 > Rail ? railConductance : 0) + Leak;
                    // Beyond a rail, a large conductance pulls the node back. The estimate decides
                    // which side conducts, so a crossing counts from the next pass.
                    const double down = (x0 < -Rail ? railConductance : 0) + Leak;
                    const double total = g + gz * StageScale * b + up + down;
                    node[k] = {(-stage[k].history + i0 - gz * (StageScale * a + z0) + Rail * up - Rail * down) / total,
                               g / total};
                }
            }
            // Starts as the identity and ends as the last follower's output against the summing
            // node.
            Line chain{0, 1};
            for (int k = 0; k < 4; ++k)
                chain = (k == 0 ? chain : chain.Then(follower[k - 1])).Then(node[k]);
            chain = chain.Then(follower[3]);
            // The feedback's chord at the estimate, against what it senses.
            const double sensedEstimate = lowPass ? estimate.y[3] : estimate.vO;
            // The saturation is a factor taken at the estimate, which leaves the feedback linear
            // in the new sensed voltage.
            const double saturation = Value(Curves::Falling, std::abs(feedbackScale * sensedEstimate),
                                            lowPass ? Ends::Extending : Ends::Holding);
            const double gain = FeedbackWeight * feedbackScale * saturation;
            // sensed = s0 + s1 * (summing node)
            const double j = 1 / (Gr + sense.conductance);
            // The high-pass senses through a coupling capacitor; this is Node written as a line.
            const Line sensed = lowPass ? chain : chain.Then({j * sense.history, j * sense.conductance});
            // Solves vS = vI - gain * (a + b * vS), so the loop has no sample of delay. With vI =
            // 1, gain = 4 and a sensed line {0, 1}, vS is 0.2.
            const double sum = (vI - gain * sensed.a) / (1 + gain * sensed.b);
            next.vS = lowPass ? sum : std::clamp(sum, -Rail, Rail);

            double drive = next.vS;
            for (int k = 0; k < 4; ++k) {
                // The chain of lines knows no limits, so the voltages are worked out again stage
                // by stage, each clamped before it drives the next.
                next.x[k] = std::clamp(node[k].a + node[k].b * drive, -limit, limit);
                drive = next.y[k] = follower[k].a + follower[k].b * next.x[k];
            }
            next.vO = lowPass ? next.y[3] : Node(sense, next.y[3]);
            next.fb = gain * next.vO;
            next.E = E, next.vI = vI;

            bool rest = AtRest(estimate.E, next.E) && AtRest(estimate.fb, next.fb) && AtRest(estimate.vS, next.vS);
            if (!lowPass)
                rest = rest && AtRest(estimate.vI, next.vI);
            // The last y is left out, as it follows from the last x.
            for (int k = 0; k < 4; ++k)
                rest = rest && AtRest(estimate.x[k], next.x[k]) && (k == 3 || AtRest(estimate.y[k], next.y[k]));
            estimate = next;
            if (passes.Stop(pass, passLimit, rest))
                break;
        }
        nodes = next;

        // The boosters, outside the loop, by their chords at the last pass's estimates.
        const double booster = (4 * resonance + 1) * BoosterScale;
        const auto boost = [&](double y0, double y) {
            const Odd t = TanhOf(booster * y0);
            return (1 / BoosterScale) * t.value + (1 / BoosterScale) * booster * t.ratio * (y - y0);
        };
        Taps taps;
        taps.w2 = boost(lastY2, nodes.y[1]);
        taps.w4 = boost(lastY4, nodes.y[3]);
        // The low-pass two-pole tap has a fifth of the usual load, which lowers its coupling's
        // corner frequency as much.
        taps.o2 = Node(tap2, taps.w2, lowPass ? Gr : 2e-5);
        taps.o4 = Node(tap4, taps.w4);
        return taps;
    }

    bool lowPass;
    double fs = 0, railConductance = 0, followerBias = 1;
    Nodes nodes{};
    Capacitor input, stages[4], sensor, twoPoleTap, fourPoleTap;
};

} // namespace

std::unique_ptr<Circuit> MakeShr(bool lowPass) {
    return std::make_unique<CascadeShr>(lowPass);
}

} // namespace Reference
