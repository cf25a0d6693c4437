// "OSR": a state-variable filter. A summing stage forms the high-pass node from the input, the low-pass node, a damping
// transconductor and a limiter; two tanh integrators on 1 nF with followers make the band-pass and low-pass nodes. The
// solved circuit ("HD") has coupling capacitors at input and output; the explicit one ("MD") runs once per sample.

#include "tools/reference/Circuits.h"
#include "tools/reference/Curves.h"

namespace Reference {
namespace {

// Computes both filter nodes from one loop and picks the output by type, either by iterating a
// circuit or by stepping a recursion. The iterated form expresses the whole loop as a line in the
// summing node, solves for it, and then recomputes the later nodes with clamping until they stop
// changing. The recursion uses the previous sample's low-pass node and damping to form the sum,
// then moves its two integrators in sequence. The output coupling of the iterated form lies
// outside the loop and is evaluated after the solve.
constexpr double Gr = 1e-4, Leak = 1e-12;
constexpr double Vt = 0.02583979328165375;
// About 0.192 per volt, against 0.115 for DampingScale, so the integrators saturate sooner than
// the damping for the same voltage.
constexpr double IntegratorScale = 330 * (1 / Vt) / (2 * 33330); // kA
constexpr double DampingScale = 330 * (1 / Vt) / (2 * 55330);    // kB

struct Line {
    double a, b;

    double operator()(double x) const { return a + b * x; }
    Line Then(Line next) const { return {next.a + next.b * a, next.b * b}; } // next(this(x))
};

Line BufferAt(double v) {
    const double slope = Value(Curves::BufferSlope, v);
    return {Value(Curves::Buffer, v) - slope * v, slope};
}

struct Nodes {
    double E, K, vI, vH, vB, vL, bB, bL, iG, iD;
};

class OsrSolved final : public CircuitOf<OsrSolved> {
public:
    explicit OsrSolved(bool lowPass) : lowPass(lowPass) {}

    void SetSampleRate(double rate) override {
        fs = rate;
        input.conductance = output.conductance = 2e-5 * rate;
        first.conductance = second.conductance = 2e-9 * rate;
    }

    double Settle(double in, double cutoff, double resonance) override {
        nodes = {};
        for (Capacitor* c : {&input, &first, &second, &output})
            c->history = 0;
        // The integrator lines in Solve divide by the capacitor conductance, so the leak stands in
        // for an open circuit without a division by zero.
        const Capacitor open{Leak, 0};
        nodes = Solve(in, cutoff, resonance, open, open, open, 32);
        const double vO = Node(open, nodes.bL);
        Visit(vO, [](Capacitor& c, double v) { c.HoldAt(v); });
        ClearLevel();
        return Out(vO);
    }

    double Process(double in, double cutoff, double resonance) override {
        nodes = Solve(in, cutoff, resonance, input, first, second, 8);
        // Has to precede Visit: Advance is given the new voltages, while this node must be found
        // from the history of the previous sample.
        const double vO = Node(output, nodes.bL);
        Visit(vO, [](Capacitor& c, double v) { c.Advance(v); });
        NoteLevel(std::max({1.5 * std::abs(nodes.iG), IntegratorScale * std::abs(nodes.vH), std::abs(nodes.bL) / 5.2}));
        return Out(vO);
    }

private:
    static constexpr double InputGain = 2.59076, Rail = 5.2;

    // The high-pass is taken directly at the summing node; the coupled low-pass voltage is used
    // for the low-pass alone.
    double Out(double vO) const { return (lowPass ? vO : nodes.vH) * (1 / InputGain); }

    static double Node(const Capacitor& c, double source) {
        return (c.history + c.conductance * source) / (Gr + c.conductance);
    }

    void Visit(double vO, auto visit) {
        visit(input, nodes.K - nodes.vI);
        visit(first, nodes.vB);
        visit(second, nodes.vL);
        visit(output, nodes.bL - vO);
    }

    Nodes Solve(double in, double cutoff, double resonance, const Capacitor& coupling, const Capacitor& c1,
                const Capacitor& c2, int passLimit) {
        // K is the inverted input. The summing stage inverts again, so a positive input raises vH.
        const double E = Value(Curves::Clip, InputGain * in, Ends::Holding), K = -E;
        const double theta = std::min(std::max(std::max(cutoff, 1.0) * 3.14159 / fs, 0.0), 1.54);
        // Small-signal transconductance: the tangent times the real capacitor conductance, divided
        // by the scale that the tanh argument brings back.
        const double gm = TanPrewarp(theta) * (1.00783 / IntegratorScale) * first.conductance;
        // For small signals the damping current is close to (2 - resonance) bB, less a small
        // constant part. With no resonance it is 2 / 0.1154 - 0.075, about 17.25, and times
        // DampingScale gives 1.99. Resonance lowers it toward zero.
        const double damping = (2 - resonance * resonanceScale) / DampingScale - 0.075;
        const double vI = Node(coupling, K);

        Nodes estimate = nodes, next{};
        for (int pass = 1;; ++pass) {
            const Line bufferB = BufferAt(estimate.vB), bufferL = BufferAt(estimate.vL);
            const CurvePoint knee = Look(Curves::Knee, estimate.bB, Ends::Extending);
            const Odd tH = TanhOf(IntegratorScale * estimate.vH), tB = TanhOf(IntegratorScale * estimate.bB);
            const Odd tD = TanhOf(DampingScale * estimate.bB);
            // The elements' currents against the node that drives each.
            const Line i1{gm * tH.value - gm * IntegratorScale * tH.ratio * estimate.vH,
                          gm * IntegratorScale * tH.ratio};
            const Line i2{gm * tB.value - gm * IntegratorScale * tB.ratio * estimate.bB,
                          gm * IntegratorScale * tB.ratio};
            const Line iD{damping * tD.value - damping * DampingScale * tD.ratio * estimate.bB,
                          damping * DampingScale * tD.ratio};
            const Line iG{knee.value - knee.slope * estimate.bB, knee.slope};
            // vB of vH, bB of vB, vL of bB, bL of vL.
            const Line vB{(i1.a - c1.history) / c1.conductance, i1.b / c1.conductance};
            const Line vL{(i2.a - c2.history) / c2.conductance, i2.b / c2.conductance};
            const Line bB = vB.Then(bufferB), bL = bB.Then(vL).Then(bufferL);
            const Line dB = bB.Then(iD), gB = bB.Then(iG);
            // vH = -(vI + bL + iD + iG)
            const double vH = -(vI + bL.a + dB.a + gB.a) / (1 + bL.b + dB.b + gB.b);
            // Later nodes are taken from the clamped one in signal order. Reordering these
            // statements would mix values from two passes.
            next.vH = std::clamp(vH, -Rail, Rail);
            next.vB = std::clamp(vB(next.vH), -Rail, Rail);
            next.bB = bufferB(next.vB);
            next.vL = std::clamp(vL(next.bB), -Rail, Rail);
            next.bL = bufferL(next.vL);
            next.iD = iD(next.bB), next.iG = iG(next.bB);
            next.E = E, next.K = K, next.vI = vI;

            // iD and iG need no test of their own, because they follow from bB, which is compared.
            const bool rest = AtRest(estimate.vB, next.vB) && AtRest(estimate.bB, next.bB) &&
                              AtRest(estimate.vL, next.vL) && AtRest(estimate.bL, next.bL) &&
                              AtRest(estimate.E, next.E) && AtRest(estimate.K, next.K) &&
                              AtRest(estimate.vH, next.vH) && AtRest(estimate.vI, next.vI);
            estimate = next;
            if (passes.Stop(pass, passLimit, rest))
                break;
        }
        return next;
    }

    bool lowPass;
    double fs = 0;
    Nodes nodes{};
    Capacitor input, first, second, output;
};

class OsrExplicit final : public ExplicitCircuitOf<OsrExplicit> {
public:
    explicit OsrExplicit(bool lowPass) : lowPass(lowPass) {}

    double Settle(double, double, double) override {
        state = {};
        ClearLevel();
        state.s1 = state.s2 = RestVolts();
        return 0;
    }

    double Process(double in, double cutoff, double resonance) override {
        const double E = Value(Curves::Clip, InputGain * in, Ends::Holding);
        // fd and y2 are still the previous sample's here, which breaks the loop without iteration.
        // The low-pass averages two inputs to match its averaged output below.
        const double H = (lowPass ? (state.E + E) / 2 : E) - (state.fd + state.y2);
        const double u = std::max(cutoff, 1.0) * period;
        const double phi = 3.141592653589793 * (state.u + u) / 2;
        const double sn = SinApprox(phi), cs = CosApprox(phi);
        const double damping = 2 - resonance * resonanceScale;
        const double R = Correction(damping * sn * cs);
        // Near zero the tanh and this division cancel, leaving a step of 2 sn R H. For a large H
        // the step stops growing at about 5.2 V times 2 sn R.
        const double g = 2 * sn * R / IntegratorScale;

        state.s1 = std::clamp(state.s1 + g * TanhOf(IntegratorScale * H).value, -Rail, Rail);
        const double y1 = Follower(state.s1);
        // Uses the y1 just computed, not a stored one, so the second integrator answers in the
        // same sample as the first.
        state.s2 = std::clamp(state.s2 + g * TanhOf(IntegratorScale * y1).value, -Rail, Rail);
        const double y2 = Follower(state.s2);

        const double D = R * cs * damping - 0.012;
        const double P = Correction(2 * sn * cs);
        // The magnitude keeps bound from being negative, as std::clamp needs its lower limit not
        // to exceed the upper. At y1 = 0 the bound is zero and so is the damping.
        const double bound = std::abs(lowPass ? (P * cs + D / 2) * y1 : 2 * P * cs * y1);
        const double knee = Value(Curves::Knee, y1);
        // Damping and knee share one limit proportional to y1, so a steep knee cannot return more
        // than the step can absorb by that measure on the next sample.
        state.fd = std::clamp(TanhOf(DampingScale * y1).value * D / DampingScale + knee, -bound, bound);

        // state.y2 must still be the old follower at this point; it is replaced after the level is
        // noted.
        const double out = lowPass ? (state.y2 + y2) / 2 : (R * cs) * (R * cs) * H;
        NoteLevel(std::max({1.5 * std::abs(knee), IntegratorScale * std::abs(H), std::abs(y2) / Rail}));
        state.E = E, state.u = u, state.y2 = y2;
        return out / InputGain;
    }

private:
    static constexpr double InputGain = 2.590763, Rail = 5.1;

    // E is the last clipped input, fd the damping and knee return, and u the last cutoff fraction.
    // They start at zero, while s1 and s2 start from RestVolts().
    struct State {
        double E, s1, s2, y2, fd, u;
    };

    bool lowPass;
    State state{};
};

} // namespace

std::unique_ptr<Circuit> MakeOsrSolved(bool lowPass) {
    return std::make_unique<OsrSolved>(lowPass);
}

std::unique_ptr<Circuit> MakeOsrExplicit(bool lowPass) {
    return std::make_unique<OsrExplicit>(lowPass);
}

} // namespace Reference
