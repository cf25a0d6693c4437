// "JPR HD": four OTA stages, each a 240 pF capacitor and a rail follower, in a loop with a resonance OTA that weighs
// the last follower against the coupled input. In the low-pass each OTA sees minus its stage's input and output and
// charges a capacitor to ground; in the high-pass each capacitor is in series, and its OTA sees minus its own follower.

#include "tools/reference/Circuits.h"
#include "tools/reference/Curves.h"

namespace Reference {
namespace {

constexpr double Gr = 1e-4;                // 10 kOhm loads of the couplings
constexpr double Vt = 0.02583979328165375; // thermal voltage
constexpr double InverseVt = 1 / Vt;
constexpr double StageScale = (560 * InverseVt) / (2 * 68560);       // OTA input behind 68k and 560R
constexpr double ResonanceScale = (3750 * InverseVt) / (2 * 101500); // behind 97k75 and 3k75
constexpr double Rail = 15, Leak = 1e-12;

struct Nodes {
    double vi, va, X, v[4], u[4], q, ir;
};

// A follower line through the estimate: u = a + b v.
struct Line {
    double a, b;
};

class CascadeJpr final : public CircuitOf<CascadeJpr> {
public:
    explicit CascadeJpr(bool lowPass) : lowPass(lowPass) {}

    void SetSampleRate(double rate) override {
        fs = rate;
        for (Capacitor* coupling : {&input, &twoPoleTap, &fourPoleTap})
            coupling->conductance = 2e-5 * rate;
        for (Capacitor& stage : stages)
            stage.conductance = 2 * 2.4e-10 * rate;
        const double band = std::min(std::max(3.14159 * std::min(21000 / rate, 0.25), 0.0), 1.54);
        switchConductance = stages[0].conductance * TanPrewarp(band);
        followerGain = lowPass ? 1 : 1 / Value(Curves::RailSlope, -Value(Curves::Rail, 0));
    }

    double Settle(double in, double cutoff, double resonance) override {
        nodes = {};
        for (Capacitor* c : AllCapacitors())
            c->history = 0;
        const Capacitor open{Leak, 0};
        const Capacitor openStages[4] = {open, open, open, open};
        nodes = Solve(in, cutoff, resonance, open, openStages, 32);
        const double m = TapGain(resonance);
        const double twoPole = Node(open, m * nodes.u[1]), fourPole = Node(open, m * nodes.u[3]);
        VisitVoltages(m, twoPole, fourPole, [](Capacitor& c, double v) { c.HoldAt(v); });
        ClearLevel();
        return (fourPoleMix * fourPole + twoPoleMix * twoPole) * (1 / InputGain());
    }

    double Process(double in, double cutoff, double resonance) override {
        nodes = Solve(in, cutoff, resonance, input, stages, 8);
        const double m = TapGain(resonance);
        const double twoPole = Node(twoPoleTap, m * nodes.u[1]), fourPole = Node(fourPoleTap, m * nodes.u[3]);
        const double resonanceDrive = 0.66 * ResonanceScale * resonance * std::abs(nodes.q);
        NoteLevel(lowPass ? std::max({resonanceDrive, StageScale * std::abs(nodes.X + nodes.u[0]),
                                      std::abs(nodes.u[0]) / Rail})
                          : std::max({resonanceDrive, StageScale * std::abs(nodes.u[0]), std::abs(nodes.u[3]) / Rail}));
        VisitVoltages(m, twoPole, fourPole, [](Capacitor& c, double v) { c.Advance(v); });
        return (fourPoleMix * fourPole + twoPoleMix * twoPole) * (1 / InputGain());
    }

private:
    double InputGain() const { return lowPass ? 14.7123 : 8.79382; }
    double OtaTrim() const { return lowPass ? 1.24827 : 0.97533; }
    // The low-pass loop senses half of the input, which leaves a pass band of (2 r + 1) / (4 r + 1).
    double TapGain(double r) const { return lowPass ? (4 * r + 1) / (2 * r + 1) : 1; }

    static double Node(const Capacitor& c, double source) {
        const double j = 1 / (Gr + c.conductance);
        return j * (c.history + c.conductance * source);
    }

    std::array<Capacitor*, 7> AllCapacitors() {
        return {&input, &stages[0], &stages[1], &stages[2], &stages[3], &twoPoleTap, &fourPoleTap};
    }

    void VisitVoltages(double m, double twoPole, double fourPole, auto visit) {
        visit(input, nodes.vi - nodes.va);
        for (int k = 0; k < 4; ++k)
            visit(stages[k], lowPass ? nodes.v[k] : nodes.v[k] - (k == 0 ? nodes.X : nodes.u[k - 1]));
        visit(twoPoleTap, m * nodes.u[1] - twoPole);
        visit(fourPoleTap, m * nodes.u[3] - fourPole);
    }

    Nodes Solve(double in, double cutoff, double resonance, const Capacitor& coupling, const Capacitor (&stage)[4],
                int passLimit) {
        const double vi = std::clamp(InputGain() * in, -Rail, Rail), va = Node(coupling, vi);
        const double theta = std::min(std::max(std::max(cutoff, 1.0) * 3.14159 / fs, 0.0), 1.54);
        const double bias = TanPrewarp(theta) * (OtaTrim() * (1 / StageScale) * stages[0].conductance);
        const double transconductance = bias * StageScale;
        const double resonanceBias = resonance * (4 * (1 / ResonanceScale));
        const double sensedOutput = lowPass ? 1.006 : 1.05, sensedInput = lowPass ? 0.5 : 1;
        const double limit = lowPass ? Rail : 2 * Rail;

        Nodes estimate = nodes, next{};
        for (int pass = 1;; ++pass) {
            // Each stage's node against the stage's input: v = offset + factor * input.
            double offset[4], factor[4];
            Line follower[4];
            for (int k = 0; k < 4; ++k) {
                const double vp = estimate.v[k], g = stage[k].conductance;
                const CurvePoint rail = Look(Curves::Rail, vp, Ends::Extending);
                const double slope = followerGain * Look(Curves::RailSlope, vp, Ends::Extending).value;
                follower[k] = {followerGain * rail.value - slope * vp, slope};
                const double inputEstimate = k == 0 ? estimate.X : estimate.u[k - 1];
                // The OTA's current into the node, i = i0 + gm (d - dp), for its input d.
                const double dp = lowPass ? -(inputEstimate + estimate.u[k]) : -estimate.u[k];
                const Odd t = TanhOf(StageScale * dp);
                const double i0 = bias * t.value, gm = transconductance * t.ratio;
                if (lowPass) {
                    // i0 + gm (-(e + a + b v) - dp) = g v + h
                    const double total = g + gm * follower[k].b;
                    offset[k] = (i0 - gm * (follower[k].a + dp) - stage[k].history) / total;
                    factor[k] = -gm / total;
                } else {
                    // i0 + gm (-(a + b v) - dp) + lower (-15 - v) + upper (15 - v) = g (v - e) + h
                    const double lower = Leak + (vp < -Rail ? switchConductance : 0);
                    const double upper = Leak + (vp > Rail ? switchConductance : 0);
                    const double total = g + gm * follower[k].b + lower + upper;
                    offset[k] =
                        (i0 - gm * (follower[k].a + dp) - Rail * lower + Rail * upper - stage[k].history) / total;
                    factor[k] = g / total;
                }
            }
            // The last follower against X: u4 = a + b X.
            Line last{0, 1};
            for (int k = 0; k < 4; ++k) {
                const Line input =
                    k == 0 ? last : Line{follower[k - 1].a + follower[k - 1].b * last.a, follower[k - 1].b * last.b};
                last = {offset[k] + factor[k] * input.a, factor[k] * input.b};
            }
            last = {follower[3].a + follower[3].b * last.a, follower[3].b * last.b};
            // X = va - ir(q), q = sensedOutput u4 - sensedInput va
            const Odd t = TanhOf(ResonanceScale * estimate.q);
            const double r0 = resonanceBias * t.value, r1 = resonanceBias * ResonanceScale * t.ratio;
            const auto q0 = sensedOutput * last.a - sensedInput * va;
            next.X = (va - r0 - r1 * (q0 - estimate.q)) / (1 + r1 * sensedOutput * last.b);

            double drive = next.X;
            for (int k = 0; k < 4; ++k) {
                next.v[k] = std::clamp(offset[k] + factor[k] * drive, -limit, limit);
                drive = next.u[k] = follower[k].a + follower[k].b * next.v[k];
            }
            next.q = sensedOutput * next.u[3] - sensedInput * va;
            next.ir = r0 + r1 * (next.q - estimate.q);
            next.vi = vi, next.va = va;

            bool rest = AtRest(estimate.vi, next.vi);
            if (lowPass)
                rest = rest && AtRest(estimate.va, next.va) && AtRest(estimate.X, next.X);
            else
                rest = rest && AtRest(estimate.ir, next.ir);
            for (int k = 0; k < 4; ++k)
                rest = rest && AtRest(estimate.v[k], next.v[k]) && AtRest(estimate.u[k], next.u[k]);
            estimate = next;
            if (passes.Stop(pass, passLimit, rest))
                break;
        }
        return next;
    }

    bool lowPass;
    double fs = 0, switchConductance = 0, followerGain = 1;
    Nodes nodes{};
    Capacitor input, stages[4], twoPoleTap, fourPoleTap;
};

} // namespace

std::unique_ptr<Circuit> MakeJpr(bool lowPass) {
    return std::make_unique<CascadeJpr>(lowPass);
}

} // namespace Reference
