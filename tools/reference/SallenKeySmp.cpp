// "SMP HD": two OTA integrators on 1 nF with followers, a resonance amplifier from the followers back to the sum node,
// and coupling capacitors at input and output. The low-pass clips its sum node softly; the high-pass takes its output
// from the sum node less the second follower.

#include "tools/reference/Circuits.h"
#include "tools/reference/Curves.h"

namespace Reference {
namespace {

// Runs the filter as an iterated circuit or as a one-step recursion, chosen by the two factories
// at the end. The iterated form writes its stages as lines that chain together, solves the sum
// node from one equation, walks forward through the stages with clamping, and repeats from the new
// estimate. Its capacitors change after a sample is solved, so the passes of one sample share the
// same histories. The recursion instead updates two clamped integrators from stored follower
// outputs, and the order of those updates sets which values are one sample old.
constexpr double Gr = 1e-4, Leak = 1e-12, Rail = 5.1;
constexpr double Vt = 0.02583979328165375;
constexpr double OtaScale = 220 * (1.0 / Vt) / (10220 * 2);

struct Line {
    double a, b;

    double operator()(double x) const { return a + b * x; }
    // For example {1, 2}.Then({3, 4}) is {7, 8}: x gives 1 + 2x, and 3 + 4 (1 + 2x) is 7 + 8x.
    Line Then(Line next) const { return {next.a + next.b * a, next.b * b}; } // next(this(x))
};

Line BufferAt(double v) {
    const double slope = Value(Curves::BufferSlope, v);
    return {Value(Curves::Buffer, v) - slope * v, slope};
}

// e is the coupled input and f the feedback; s is their sum before the low-pass's soft clip, and a
// the sum node itself. p is the high-pass output and m the output after its coupling capacitor.
struct Nodes {
    double u, a, c1, c2, e, f, s, y1, y2, p, m;
};

class SmpSolved final : public CircuitOf<SmpSolved> {
public:
    explicit SmpSolved(bool lowPass) : lowPass(lowPass) {}

    void SetSampleRate(double rate) override {
        fs = rate;
        input.conductance = output.conductance = 2e-5 * rate;
        first.conductance = second.conductance = 2e-9 * rate;
    }

    double Settle(double in, double cutoff, double resonance) override {
        nodes = {};
        for (Capacitor* c : {&input, &first, &second, &output})
            c->history = 0;
        // The leak must not be zero: the high-pass equation for c1 has nothing but this
        // conductance in its denominator.
        const Capacitor open{Leak, 0};
        nodes = Solve(in, cutoff, resonance, open, open, open, open, 32);
        Visit([](Capacitor& c, double v) { c.HoldAt(v); });
        ClearLevel();
        return nodes.m * (1 / InputGain());
    }

    double Process(double in, double cutoff, double resonance) override {
        // The low-pass, with its clip inside the loop, may take up to 12 passes where the
        // high-pass takes 8.
        nodes = Solve(in, cutoff, resonance, input, first, second, output, lowPass ? 12 : 8);
        const double kf = resonance * (ResonanceFactor() * resonanceScale);
        NoteLevel(lowPass ? std::max({std::abs(kf * (nodes.y1 - nodes.y2)) * (1.0 / 3),
                                      std::abs(nodes.a - nodes.y1) * OtaScale, std::abs(nodes.y1) * (1 / Rail)})
                          : std::max({std::abs(kf * nodes.y2) * (1.0 / 3), std::abs(nodes.a) * OtaScale,
                                      std::abs(nodes.y1) * (1 / Rail)}));
        Visit([](Capacitor& c, double v) { c.Advance(v); });
        return nodes.m * (1 / InputGain());
    }

private:
    double InputGain() const { return lowPass ? 2.47474 : 2.41841; }
    double ResonanceFactor() const { return lowPass ? 0.904248590429377 : 0.9144137631921354; }

    // Solves Gr v = G (source - v) + history for the far side of a coupling capacitor.
    static double Node(const Capacitor& c, double source) {
        return (c.history + c.conductance * source) / (Gr + c.conductance);
    }

    void Visit(auto visit) {
        visit(input, nodes.u - nodes.e);
        visit(first, nodes.c1);
        // The high-pass drives the lower end of its second capacitor from the first follower, so
        // the voltage across it excludes y1.
        visit(second, lowPass ? nodes.c2 : nodes.c2 - nodes.y1);
        visit(output, lowPass ? nodes.y2 - nodes.m : nodes.p - nodes.m);
    }

    // Gives the low-pass explicit tolerances for the rest test and leaves the high-pass on
    // AtRest's defaults.
    bool AtRestHere(double before, double after) const {
        return lowPass ? AtRest(before, after, 1e-4, 1e-9) : AtRest(before, after);
    }

    Nodes Solve(double in, double cutoff, double resonance, const Capacitor& coupling, const Capacitor& c1,
                const Capacitor& c2, const Capacitor& tap, int passLimit) {
        const double u = Value(Curves::Clip, InputGain() * in, Ends::Holding);
        const double theta = std::min(std::max(std::max(cutoff, 1.0) / fs * 3.14159, -0.0), 1.54);
        // Peak OTA current. The scale divided out here returns in gw, so the small-signal
        // transconductance follows the tangent and the real capacitor, including during Settle,
        // where c1 and c2 are open.
        const double g = TanPrewarp(theta) * ((lowPass ? 1.00671 : 1.01) / OtaScale * first.conductance);
        const double gw = g * OtaScale;
        const double kf = resonance * (ResonanceFactor() * resonanceScale);
        const double e = Node(coupling, u);

        Nodes estimate = nodes, next{};
        for (int pass = 1;; ++pass) {
            const Line buffer1 = BufferAt(estimate.c1), buffer2 = BufferAt(estimate.c2);
            // The low-pass feeds back the difference of the followers, which is also the second
            // OTA's input; the high-pass feeds back the second follower alone.
            const double sensed = lowPass ? estimate.y1 - estimate.y2 : estimate.y2;
            const CurvePoint feedback = Look(Curves::Feedback, kf * sensed, Ends::Extending);
            const Odd t1 = TanhOf(OtaScale * (lowPass ? estimate.a - estimate.y1 : estimate.a));
            const Odd t2 = TanhOf(lowPass ? OtaScale * sensed : -OtaScale * estimate.y2);
            const double i1 = g * t1.value, g1 = gw * t1.ratio, i2 = g * t2.value, g2 = gw * t2.ratio;
            const double G1 = c1.conductance, G2 = c2.conductance;

            // Everything as a function of the sum node a'.
            Line node1, node2; // c1' of a', and c2' of y1'
            if (lowPass) {
                // G c1' + q1 = i1 + g1 ((a' - y1') - (a - y1))
                const double total = G1 + g1 * buffer1.b;
                // The node's own follower opposes its current, so g1 times the follower slope
                // joins the capacitor in the denominator. This implicit term keeps the step
                // bounded when g1 is much larger than G1.
                node1 = {(i1 + g1 * (-buffer1.a - (estimate.a - estimate.y1)) - c1.history) / total, g1 / total};
                // G c2' + q2 = i2 + g2 ((y1' - y2') - v)
                const double total2 = G2 + g2 * buffer2.b;
                node2 = {(i2 + g2 * (-buffer2.a - sensed) - c2.history) / total2, g2 / total2};
            } else {
                // G c1' + q1 = i1 + g1 (a' - a)
                node1 = {(i1 - g1 * estimate.a - c1.history) / G1, g1 / G1};
                // G (c2' - y1') + q2 = i2 - g2 (y2' - y2)
                const double total2 = G2 + g2 * buffer2.b;
                // Here y1' arrives through the capacitor, which makes its weight G2 / total2:
                // close to 1 for a small g2 and falling as the OTA pulls harder.
                node2 = {(i2 - g2 * (buffer2.a - estimate.y2) - c2.history) / total2, G2 / total2};
            }
            // node2 expects y1' and not c1', so the first follower has to be applied before it in
            // the chain.
            const Line y1 = node1.Then(buffer1), y2 = y1.Then(node2).Then(buffer2);
            // f' = phi + slope kf (sensed' - sensed)
            const Line sensedLine = lowPass ? Line{y1.a - y2.a, y1.b - y2.b} : y2;
            const double slope = feedback.slope * kf;
            // Passes through the feedback curve at the old sensed voltage, with its slope carried
            // back to the sum node.
            const Line f{feedback.value + slope * (sensedLine.a - sensed), slope * sensedLine.b};
            double a;
            if (lowPass) {
                // a' = kappa + zeta (e + f' - s)
                const double kappa = Value(Curves::Clip, estimate.s),
                             zeta = Value(Curves::ClipSlope, std::abs(estimate.s));
                // f' contains f.b a', and moving that term to the left leaves 1 - zeta f.b below.
                // When the clip flattens, zeta shrinks and the feedback loses its hold on a'.
                a = (kappa + zeta * (e + f.a - estimate.s)) / (1 - zeta * f.b);
            } else {
                // a' = e + f' - y1'
                a = (e + f.a - y1.a) / (1 - f.b + y1.b);
            }
            // Each limited node feeds the next one, which keeps c1, c2 and the followers
            // consistent after a clamp; the raw a could be far outside the rails in early passes.
            next.a = std::clamp(a, -Rail, Rail);
            next.c1 = std::clamp(node1(next.a), -Rail, Rail);
            next.y1 = buffer1(next.c1);
            next.c2 = std::clamp(node2(next.y1), -Rail, Rail);
            next.y2 = buffer2(next.c2);
            const double v = lowPass ? next.y1 - next.y2 : next.y2;
            next.f = feedback.value + slope * (v - sensed);
            next.s = next.f + e;
            next.p = next.a - next.y2;
            // The output coupling feeds nothing back into the loop, so it is simply evaluated from
            // the new nodes.
            next.m = Node(tap, lowPass ? next.y2 : next.p);
            next.u = u, next.e = e;

            bool rest = AtRestHere(estimate.u, next.u) && AtRestHere(estimate.e, next.e) &&
                        AtRestHere(estimate.c1, next.c1) && AtRestHere(estimate.c2, next.c2) &&
                        AtRestHere(estimate.y1, next.y1) && AtRestHere(estimate.y2, next.y2);
            // Compares the further nodes that matter to the type: the clip's input and the output
            // for the low-pass, the sum node and feedback for the high-pass.
            rest = rest && (lowPass ? AtRestHere(estimate.s, next.s) && AtRestHere(estimate.m, next.m)
                                    : AtRestHere(estimate.a, next.a) && AtRestHere(estimate.f, next.f));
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

class SmpExplicit final : public ExplicitCircuitOf<SmpExplicit> {
public:
    explicit SmpExplicit(bool lowPass) : lowPass(lowPass) {}

    double Settle(double, double, double) override {
        state = {};
        ClearLevel();
        // Integrators begin at RestVolts(), but the stored followers begin at zero and take their
        // real values as Process runs.
        state.s1 = state.s2 = RestVolts();
        return 0;
    }

    double Process(double in, double cutoff, double resonance) override {
        const double L = std::max(cutoff * period, period);
        // The mean of the last and present cutoff, times pi and a further 1.0056: the factor is
        // 0.502793 where a plain mean would have 0.5. The floor on L keeps the cutoff at 1 Hz or
        // above.
        const double M = (state.lc + L) * 0.502793 * 3.141592653589793;
        const double Z = SinApprox(M), O = CosApprox(M);
        const double r2 = 2 - resonance * resonanceScale;
        const double P = Correction(r2 * Z * O);
        const double gain = (r2 * O + 2 * Z) * P;
        const double kfb = (2 - gain) * 0.4517854561225965 + 0.002;
        // Since tanh lies within plus and minus 1, this is also the most an integrator can move in
        // one sample, before the rail clamp.
        const double step = 2 * Z * P * (1 / OtaScale);
        const auto ota = [](double z) { return TanhOf(z).value; };

        double W, drive, out;
        if (lowPass) {
            const double xs = InputGain * in;
            // Feedback comes from the followers of the previous sample, so the loop closes with a
            // delay of one sample and needs no iteration.
            W = kfb * (state.o1 - state.o2);
            const double fb = Value(Curves::Feedback, W);
            const double d = Value(Curves::Clip, (state.x0 + xs) * 0.5 + fb, Ends::Holding);
            drive = d - state.o1;
            state.s1 = std::clamp(state.s1 + step * ota(OtaScale * drive), -Rail, Rail);
            // Reads the old o1, although s1 has just moved. Updating state.o1 any earlier would
            // change the timing of the second stage.
            state.s2 = std::clamp(state.s2 + step * ota(OtaScale * (state.o1 - state.o2)), -Rail, Rail);
            const double o2 = Follower(state.s2);
            // Averaging the old and new follower places the output midway through the step, in
            // line with the averaged input above.
            out = (state.o2 + o2) * 0.5;
            state.o1 = Follower(state.s1), state.o2 = o2, state.x0 = xs;
        } else {
            const double d = Value(Curves::Clip, InputGain * in, Ends::Holding);
            // s2 is the voltage across the second capacitor and o1 drives its lower end. The new
            // o2 is therefore ready before the feedback is formed, while o1 is still the previous
            // sample's.
            state.o2 = Follower(state.o1 + state.s2);
            W = kfb * state.o2;
            const double fb = Value(Curves::Feedback, W);
            drive = fb + d - state.o1;
            state.s1 = std::clamp(state.s1 + step * ota(OtaScale * drive), -Rail, Rail);
            state.s2 = std::clamp(state.s2 + step * ota(-OtaScale * state.o2), -Rail, Rail);
            state.o1 = Follower(state.s1);
            // The sum node less the second follower, scaled by the square of P * O to follow the
            // cutoff and resonance.
            out = (P * O) * (P * O) * (drive - state.o2);
            state.x0 = d;
        }
        NoteLevel(std::max({std::abs(W) * (1.0 / 3), std::abs(drive) * OtaScale, std::abs(state.o1) * (1 / Rail)}));
        state.lc = L;
        return out * (1 / InputGain);
    }

private:
    static constexpr double InputGain = 2.4747448;

    // s1 and s2 are the integrators and o1 and o2 their followers; x0 is the previous scaled input
    // in the low-pass, and lc the previous cutoff fraction.
    struct State {
        double x0, s1, o1, s2, o2, lc;
    };

    bool lowPass;
    State state{};
};

} // namespace

std::unique_ptr<Circuit> MakeSmpExplicit(bool lowPass) {
    return std::make_unique<SmpExplicit>(lowPass);
}

std::unique_ptr<Circuit> MakeSmpSolved(bool lowPass) {
    return std::make_unique<SmpSolved>(lowPass);
}

} // namespace Reference
