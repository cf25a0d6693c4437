// "MS2": a Sallen-Key filter of two OTAs that charge 2.2 nF capacitors, two followers and a saturating resonance
// amplifier. The solved circuit ("HD") has coupling capacitors at its input and output; the explicit one ("MD")
// advances two integrators once per sample.

#include "tools/reference/Circuits.h"
#include "tools/reference/Curves.h"

namespace Reference {
namespace {

// Models the same filter in two ways. The solved circuit iterates on linearised followers,
// amplifiers and feedback until the nodes come to rest or the pass limit is met, then advances its
// capacitors from the result. The explicit circuit takes one corrected step per sample and carries
// a few voltages between calls, with a slow average standing in for the output coupling in its
// feedback path. In both, the type of filter is fixed at construction and decides what the
// capacitors are referred to. The solved circuit needs its sample rate before it settles or
// processes.
constexpr double Gr = 1e-4, Leak = 1e-12;
constexpr double Vt = 0.02583979328165375;
// Comes to about 0.417 per volt, so a 1 V difference drives the tanh to 0.417 and the current
// begins to flatten at a few volts.
constexpr double OtaScale = (220 * (1 / Vt)) / (2 * 10220); // E, the OTAs' tanh argument per volt

// A follower or the feedback amplifier linearised at an estimate: a + b v.
struct Line {
    double a, b;
};

// The line touches the follower's curve at v. Once the estimate stops moving, the line and the
// curve give the same output, so the approximation leaves no error at convergence.
Line BufferAt(double v) {
    const double slope = Value(Curves::BufferSlope, v);
    return {Value(Curves::Buffer, v) - slope * v, slope};
}

struct Nodes {
    double vi, va, vA, vB, uA, uB, vo, vf;
};

class Ms2Solved final : public CircuitOf<Ms2Solved> {
public:
    explicit Ms2Solved(bool lowPass) : lowPass(lowPass) {}

    void SetSampleRate(double rate) override {
        fs = rate;
        input.conductance = output.conductance = 2e-5 * rate;
        capacitorA.conductance = capacitorB.conductance = 2 * 2.2e-9 * rate;
        const double band = std::min(std::max(3.14159 * std::min(21000 / rate, 0.25), 0.0), 1.54);
        // Strength of the high-pass rails in Solve. It scales with the capacitor conductance, so
        // the rails keep a similar weight against the capacitors as the rate changes. The band
        // angle is 0.25 pi up to 84 kHz and falls beyond that.
        switchConductance = capacitorA.conductance * TanPrewarp(band);
    }

    double Settle(double in, double cutoff, double resonance) override {
        nodes = {};
        for (Capacitor* c : {&input, &capacitorA, &capacitorB, &output})
            c->history = 0;
        // Coupling through this leak passes about 1e-8 of a source into Gr, so the resting
        // solution has practically no input or output signal.
        const Capacitor open{Leak, 0};
        nodes = Solve(in, cutoff, resonance, open, open, open, open, 32);
        Visit([](Capacitor& c, double v) { c.HoldAt(v); });
        ClearLevel();
        return nodes.vo * (1 / InputGain());
    }

    double Process(double in, double cutoff, double resonance) override {
        nodes = Solve(in, cutoff, resonance, input, capacitorA, capacitorB, output, 8);
        const double k = resonance * (resonanceScale * ResonanceFactor());
        // The difference seen by the first amplifier, taken as in Solve: the low-pass compares the
        // coupled input with its follower, the high-pass compares the feedback.
        const double otaInput = lowPass ? nodes.va - nodes.uA : nodes.vf - nodes.uA;
        NoteLevel(std::max({std::abs(k * nodes.vo) / 3, OtaScale * std::abs(otaInput), std::abs(nodes.uA) / Rail()}));
        Visit([](Capacitor& c, double v) { c.Advance(v); });
        return nodes.vo * (1 / InputGain());
    }

private:
    double InputGain() const { return lowPass ? 2.69154 : 2.37138; }
    double ResonanceFactor() const { return lowPass ? 0.9121548359115225 : 0.914865548648258; }
    double Rail() const { return lowPass ? 5.1 : 6; }

    // Balances the current through a coupling capacitor against Gr to ground: Gr v = G (source -
    // v) + history. At 48 kHz G is 0.96, so a steady history of zero passes 0.9999 of the source.
    static double Node(const Capacitor& c, double source) {
        const double j = 1 / (Gr + c.conductance);
        return j * (c.history + c.conductance * source);
    }

    // The low-pass returns its first capacitor to the feedback and grounds the second; the
    // high-pass feeds the input and the first follower in through them. Solve assumes these same
    // voltages, so the two must change together.
    void Visit(auto visit) {
        visit(input, nodes.vi - nodes.va);
        visit(capacitorA, lowPass ? nodes.vA - nodes.vf : nodes.vA - nodes.va);
        visit(capacitorB, lowPass ? nodes.vB : nodes.vB - nodes.uA);
        visit(output, nodes.uB - nodes.vo);
    }

    Nodes Solve(double in, double cutoff, double resonance, const Capacitor& coupling, const Capacitor& a,
                const Capacitor& b, const Capacitor& tap, int passLimit) {
        // The coupled input depends on nothing inside the loop, so it is found once, before the
        // passes.
        const double vi = std::clamp(InputGain() * in, -Rail(), Rail()), va = Node(coupling, vi);
        const double theta = std::min(std::max(std::max(cutoff, 1.0) * 3.14159 / fs, 0.0), 1.54);
        // The largest current an OTA can deliver. Times OtaScale it becomes the small-signal gm,
        // about the prewarped tangent times the capacitor conductance. The member capacitorA is
        // read here and not the argument a, so that Settle uses true OTA currents with open
        // capacitors.
        const double bias = TanPrewarp(theta) * (1.00671 / OtaScale) * capacitorA.conductance;
        const double gm = bias * OtaScale;
        const double k = resonance * (resonanceScale * ResonanceFactor());
        const double limit = lowPass ? 5.1 : 12;
        const double j = 1 / (Gr + tap.conductance);

        Nodes estimate = nodes, next{};
        for (int pass = 1;; ++pass) {
            const Line bufferA = BufferAt(estimate.vA), bufferB = BufferAt(estimate.vB);
            const CurvePoint feedback = Look(Curves::Feedback, k * estimate.vo, Ends::Extending);
            // The high-pass takes a damped slope. This changes the path of the iteration but not
            // its goal, since f0 is chosen so that the line still meets the feedback curve at the
            // estimate.
            const double s = k * (lowPass ? feedback.slope : feedback.dampedSlope);
            // vf = f0 + s vo
            const double f0 = feedback.value - s * estimate.vo;
            // The OTAs' chords: i = i0 + gz (d - dp).
            const double dA = lowPass ? estimate.va - estimate.uA : estimate.vf - estimate.uA;
            const double dB = lowPass ? estimate.uA - estimate.uB : -estimate.uB;
            const Odd tA = TanhOf(OtaScale * dA), tB = TanhOf(OtaScale * dB);
            // At d = dp the chord returns the exact tanh current, whatever its slope, so the
            // slopes affect how fast the passes converge and not where.
            const double iA = bias * tA.value, gA = gm * tA.ratio, iB = bias * tB.value, gB = gm * tB.ratio;
            // Soft rails at plus and minus 6 V. For v = 7 the upper side conducts and the current
            // is close to -switchConductance times 1 V, pulling the node back; between the rails
            // just two leaks remain.
            const auto switches = [&](double v) {
                const double lower = Leak + (v < -6 ? switchConductance : 0);
                const double upper = Leak + (v > 6 ? switchConductance : 0);
                return Line{6 * upper - 6 * lower, lower + upper}; // current in = a - b v
            };
            // The low-pass relies on the hard clamp at 5.1 V further down. In the high-pass the
            // rails act from 6 V and the hard clamp at 12 V bounds the iteration.
            const Line railA = lowPass ? Line{0, 0} : switches(estimate.vA);
            const Line railB = lowPass ? Line{0, 0} : switches(estimate.vB);

            // Node B against vA: vB = pB + qB vA.
            double pB, qB;
            if (lowPass) {
                // iB + gB (uA - uB - dB) = g vB + h
                const double total = b.conductance + gB * bufferB.b;
                pB = (iB + gB * (bufferA.a - bufferB.a - dB) - b.history) / total;
                qB = gB * bufferA.b / total;
            } else {
                // iB + gB (-uB - dB) + rails = g (vB - uA) + h
                const double total = b.conductance + gB * bufferB.b + railB.b;
                pB = (iB + gB * (-bufferB.a - dB) + railB.a + b.conductance * bufferA.a - b.history) / total;
                qB = b.conductance * bufferA.b / total;
            }
            // vf = v0 + v1 vA, through uB and vo.
            const double vo0 = j * tap.history + j * tap.conductance * (bufferB.a + bufferB.b * pB);
            const double vo1 = j * tap.conductance * bufferB.b * qB;
            const double v0 = f0 + s * vo0, v1 = s * vo1;
            double vA;
            if (lowPass) {
                // iA + gA (va - uA - dA) = g (vA - vf) + h
                vA = (iA + gA * (va - bufferA.a - dA) + a.conductance * v0 - a.history) /
                     (a.conductance + gA * bufferA.b - a.conductance * v1);
            } else {
                // iA + gA (vf - uA - dA) + rails = g (vA - va) + h
                vA = (iA + gA * (v0 - bufferA.a - dA) + railA.a + a.conductance * va - a.history) /
                     (a.conductance + gA * bufferA.b + railA.b - gA * v1);
            }
            // Clamping vA before vB is derived keeps a wild early pass from spreading; the
            // followers, output and feedback are then evaluated from the limited values.
            next.vA = std::clamp(vA, -limit, limit);
            next.vB = std::clamp(pB + qB * next.vA, -limit, limit);
            next.uA = bufferA.a + bufferA.b * next.vA;
            next.uB = bufferB.a + bufferB.b * next.vB;
            next.vo = Node(tap, next.uB);
            // Uses the line and not the curve. Both agree once vo settles, and the rest test below
            // includes vo and vf.
            next.vf = f0 + s * next.vo;
            next.vi = vi, next.va = va;

            const bool rest = AtRest(estimate.vi, next.vi) && AtRest(estimate.va, next.va) &&
                              AtRest(estimate.vA, next.vA) && AtRest(estimate.vB, next.vB) &&
                              AtRest(estimate.uA, next.uA) && AtRest(estimate.uB, next.uB) &&
                              AtRest(estimate.vo, next.vo) && AtRest(estimate.vf, next.vf);
            estimate = next;
            if (passes.Stop(pass, passLimit, rest))
                break;
        }
        return next;
    }

    bool lowPass;
    double fs = 0, switchConductance = 0;
    Nodes nodes{};
    Capacitor input, capacitorA, capacitorB, output;
};

class Ms2Explicit final : public ExplicitCircuitOf<Ms2Explicit> {
public:
    explicit Ms2Explicit(bool lowPass) : lowPass(lowPass) {}

    double Settle(double, double, double) override {
        state = {};
        ClearLevel();
        // The integrators start from RestVolts() and the other fields from zero. Since the stored
        // u is zero too, the first sample runs at half its requested cutoff.
        state.dA = state.dB = RestVolts();
        return 0;
    }

    double Process(double in, double cutoff, double resonance) override {
        const double xi = InputGain * in;
        // Cutoff as a fraction of the sample rate, held to at least 1 Hz. The next line averages
        // it with the previous sample's value to smooth a moving cutoff.
        const double u = std::max(cutoff * period, period);
        const double phi = ((state.u + u) * 0.5) * 3.141592653589793;
        const double s = SinApprox(phi), c = CosApprox(phi);
        const double D = 2 - resonance * resonanceScale;
        const double R = Correction(D * s * c);
        // The division by OtaScale cancels the scale inside the tanh, so a small difference d
        // moves an integrator by about 2 s R d. A large one moves it by at most 2 s R / OtaScale,
        // about 2.4 V times 2 s R.
        const double g = (2 * s * R) * (1 / OtaScale);
        const auto ota = [](double d) { return TanhOf(OtaScale * d).value; };
        const auto feedback = [&](double delta, double weight) {
            return ((2 - (D * c + 2 * s) * R) * 0.45404438340320946 + weight * s) * delta;
        };
        double y, e, drive, uA;
        if (lowPass) {
            // Stage B steps from the previous sample's followers, so this must run before state.uA
            // and state.uB are replaced at the end of the branch.
            state.dB = std::clamp(state.dB + g * ota(state.uA - state.uB), -Rail, Rail);
            const double uB = Follower(state.dB);
            y = ((state.uB + uB) * 0.5) * (1 / InputGain);
            const double delta = uB - state.dc;
            e = feedback(delta, 0.003);
            const double vf = Value(Curves::Feedback, e);
            drive = (state.xi + xi) * 0.5 - state.uA;
            state.dA = std::clamp(state.dA + g * ota(drive), -Rail, Rail);
            // The feedback is added beneath the integrator's voltage, as for a capacitor whose
            // lower end is driven by vf.
            uA = Follower(vf + state.dA);
            // A one-pole average with a corner of 1.59 Hz, the corner of 10 uF into 1e-4 siemens
            // in the solved circuit. At 48 kHz it closes about 0.0002 of the gap per sample, which
            // leaves delta nearly free of direct voltage.
            state.dc += delta * (1.59 * period) * (2 * 3.14159);
            state.xi = xi, state.uA = uA, state.uB = uB;
        } else {
            // In the high-pass dA is the voltage across the capacitor and the input rides beneath
            // it, so the sum is what meets the rail.
            const double vA = std::clamp(state.dA + xi, -Rail, Rail);
            uA = Follower(vA);
            const double vB = std::clamp(state.dB + uA, -Rail, Rail), uB = Follower(vB);
            const double delta = uB - state.dc;
            e = feedback(delta, 0.0045);
            const double vf = Value(Curves::Feedback, e);
            drive = vf - uA;
            // Subtracting xi from the clamped vA stores the limited voltage. Whatever the rail cut
            // off is removed from the capacitor and does not build up.
            state.dA = g * ota(drive) + (vA - xi);
            state.dB = g * ota(-uB) + (vB - uA);
            y = ((R * c) * (R * c) * uB) * (1 / InputGain);
            state.dc += delta * (1.59 * period) * (2 * 3.14159);
        }
        NoteLevel(std::max({std::abs(e) / 3, OtaScale * std::abs(drive), std::abs(uA) / Rail}));
        state.u = u;
        return y;
    }

private:
    static constexpr double InputGain = 2.691539, Rail = 5.1;

    // xi, uA and uB hold the low-pass's previous sample and stay zero in the high-pass; the
    // remaining fields serve both.
    struct State {
        double xi, dA, uA, dB, uB, dc, u;
    };

    bool lowPass;
    State state{};
};

} // namespace

std::unique_ptr<Circuit> MakeMs2Solved(bool lowPass) {
    return std::make_unique<Ms2Solved>(lowPass);
}

std::unique_ptr<Circuit> MakeMs2Explicit(bool lowPass) {
    return std::make_unique<Ms2Explicit>(lowPass);
}

} // namespace Reference
