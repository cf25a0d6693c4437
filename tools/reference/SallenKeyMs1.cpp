// "MS1 HD": a Sallen-Key filter whose two 10 nF nodes are driven by diode-law elements from one bias node that the
// cutoff sets, followed by an offset buffer, a coupling capacitor, a gain-and-limit stage and a second coupling
// capacitor, whose output is the resonance feedback.

#include "tools/reference/Circuits.h"
#include "tools/reference/Curves.h"

#include <bit>
#include <cstdint>

namespace Reference {
namespace {

// Solves the filter's node voltages once per sample by repeated linearisation, and runs the same
// solver with nearly open capacitors to find a resting state. SetSampleRate must come first,
// because it derives the conductances and limits that the solver reads. Process solves from the
// stored capacitor histories, records a drive level and then advances those histories from the
// solved voltages. The previous solution is kept as the starting point of the next solve. Within a
// pass the curves become lines, the loop collapses to one equation in c1, and the nodes around the
// loop follow from its answer.
constexpr double Gr = 1e-4, Leak = 1e-12;
constexpr double Vt = 0.02583979328165375, InverseVt = 1.0 / Vt;
constexpr double Is = 5e-14;       // saturation current of the elements
constexpr double Sc = 0.015258573; // volts of input at full drive
constexpr double CouplingLimit = 0.5;

// 2^a in single precision: a polynomial for the fraction, and the whole part placed in the exponent.
double FastExp2(double a) {
    // The cast truncates toward zero, so a negative fraction needs one more step down: -1.5 gives
    // n = -1, then -2, which leaves f = 0.5.
    const float af = static_cast<float>(a);
    int n = static_cast<int>(af);
    if (af < static_cast<float>(n))
        --n;
    const float f = static_cast<float>(a - n), f2 = f * f, f4 = f2 * f2;
    const float p = ((f * 2.1613676e-05f + 0.00014362646f) * f2 + (f * 0.0013413205f + 0.009615255f)) * f4 +
                    ((f * 0.055504497f + 0.2402265f) * f2 + (f * 0.6931472f + 1));
    // ElementAt keeps a within -127..127, so the exponent field runs from 0 to 254. For n = -127
    // the field is 0 and the result is exactly zero; for n = 127 the factor is 2^127, still
    // finite.
    const float power = std::bit_cast<float>(static_cast<std::uint32_t>(n + 127) << 23);
    return p * power;
}

// A diode-law element from the bias to a node, linearised at its voltage v0: the current is offset + g (o - x').
struct Element {
    double offset, g;
};

// Up to limit this is the tangent of Is (e^(v/Vt) - 1) plus a leak; beyond it the exponential
// continues along its tangent at limit, so a poor estimate cannot produce a huge conductance. The
// constant 1.4427 is 1/ln 2, which turns the power of e into a power of two. At v0 = 0 the offset
// is 0 and g is Is/Vt + Leak, about 2.9e-12.
Element ElementAt(double v0, double limit) {
    const double vm = std::min(v0, limit);
    const double x = FastExp2(std::clamp(vm * InverseVt * 1.4426950408889634, -127.0, 127.0));
    const double g = Is * x * InverseVt + Leak;
    return {Leak * v0 + Is * x - Is - g * vm, g};
}

struct Line {
    double a, b;

    double operator()(double x) const { return a + b * x; }
};

// Voltages of one solution. They survive between samples, both as the next starting estimate and
// as the source of the capacitor voltages in Visit.
struct Nodes {
    double u, o, n, c1, c2, y, e1, k, e2, fb;
};

class Ms1Solved final : public CircuitOf<Ms1Solved> {
public:
    explicit Ms1Solved(bool lowPass) : lowPass(lowPass) {}

    void SetSampleRate(double rate) override {
        input.conductance = toBuffer.conductance = toFeedback.conductance = 1e-5 * 2 * rate;
        // A capacitor is stepped as a conductance 2 C rate plus a history current: 10 nF at 48 kHz
        // gives 9.6e-4.
        first.conductance = second.conductance = 1e-8 * 2 * rate;
        period = 1 / rate;
        const double band = TanPrewarp(std::min(std::max(std::min(0.25, 21000 * period) * 3.14159, -0.0), 1.54));
        // Inverts the diode law: limit is the voltage at which an element carries a current
        // numerically equal to the conductance times band. For a band of 1 at 48 kHz that is
        // 0.02584 * ln(1.92e10), about 0.61 V.
        limit = Vt * std::log((1 / Is) * (first.conductance * band) + 1);
        clampConductance = first.conductance * band;
        nodeLimit = (lowPass ? 0.1 : 0.2) * limit;
        // The first term is about 155 per volt, so 1 / nodeLimit takes over once nodeLimit falls
        // below Vt / 4, near 6.5 mV.
        nodeWeight = std::max(4 * InverseVt, 1 / nodeLimit);
    }

    double Settle(double in, double cutoff, double resonance) override {
        nodes = {};
        // With c2 also at zero, neither side of the high-pass clamp engages in the first pass;
        // Solve then stores the working threshold.
        threshold = 0;
        for (Capacitor* c : {&input, &first, &second, &toBuffer, &toFeedback})
            c->history = 0;
        // A leak in place of a true open circuit stops direct current almost entirely and still
        // leaves a finite conductance in the equations.
        const Capacitor open{Leak, 0};
        nodes = Solve(in, cutoff, resonance, open, open, open, open, open, 32);
        // Needs the solved nodes, so it has to follow Solve. It passes the resting voltages to the
        // real capacitors, which the solve above left out.
        Visit([](Capacitor& c, double v) { c.HoldAt(v); });
        ClearLevel();
        return nodes.k * (1 / InputGain());
    }

    double Process(double in, double cutoff, double resonance) override {
        nodes = Solve(in, cutoff, resonance, input, first, second, toBuffer, toFeedback, 8);
        NoteLevel(std::max(
            {std::abs(nodes.e1) * (1 / 0.05), std::abs(nodes.c1) * nodeWeight, std::abs(nodes.c2) * nodeWeight}));
        Visit([](Capacitor& c, double v) { c.Advance(v); });
        return nodes.k * (1 / InputGain());
    }

private:
    double InputGain() const { return lowPass ? 0.430007 : 0.445115; }

    // The polarity of these voltages must match the equations in Solve, where a capacitor's
    // current is its conductance times this voltage plus its history. A reversed difference would
    // feed the wrong sign into the next sample.
    void Visit(auto visit) {
        visit(input, nodes.u - nodes.n);
        visit(first, lowPass ? nodes.c1 - nodes.fb : nodes.c1 - nodes.n);
        visit(second, lowPass ? nodes.c2 : nodes.c2 - nodes.c1);
        visit(toBuffer, nodes.y - nodes.e1);
        visit(toFeedback, nodes.k - nodes.e2);
    }

    Nodes Solve(double in, double cutoff, double resonance, const Capacitor& coupling, const Capacitor& C1,
                const Capacitor& C2, const Capacitor& buffer, const Capacitor& feedback, int passLimit) {
        const double u = std::min(std::max(InputGain() * in, -1.0), 1.0) * Sc;
        const double theta = std::min(std::max(3.14159 * cutoff * period, -0.0), 1.54);
        const double gn = lowPass ? first.conductance : 0.993377 * first.conductance;
        // Chooses the bias at which an element's slope, Is/Vt e^(o/Vt), is the prewarped tangent
        // times gn, apart from the tiny Is/Vt. It uses the real capacitor conductance even while
        // Settle passes open ones. A tangent of 1 with gn = 9.6e-4 gives about 0.52 V.
        const double o = Vt * std::log(TanPrewarp(theta) * gn * Vt * (1 / Is) + 1);
        const double kf = (resonanceScale * (lowPass ? 0.0328298969072165 : 0.03231958762886598)) * resonance;
        const double Gc = coupling.conductance, Gn = C1.conductance;

        Nodes estimate = nodes, next{};
        for (int pass = 1;; ++pass) {
            // On the first pass this is the previous sample's bias. The elements are linearised
            // there and carried to the new o through their g * o terms; later passes start from o
            // itself.
            const double bias = estimate.o;
            const double beta = Value(Curves::OffsetBuffer, estimate.c2);
            const double betaSlope = Value(Curves::OffsetBufferSlope, estimate.c2);
            const CurvePoint limiter = Look(Curves::Limiter, estimate.e1, Ends::Extending);
            // The chain from c2 to the feedback: fb' = f0 + f1 c2'.
            const double eb = 1 / (Gr + buffer.conductance), ef = 1 / (Gr + feedback.conductance);
            // These lines are substituted one into the next, so the whole path from c2 to the
            // feedback costs one intercept and one slope per pass.
            const Line y{beta - betaSlope * estimate.c2, betaSlope};
            const Line e1{eb * (buffer.conductance * y.a + buffer.history), eb * buffer.conductance * y.b};
            const Line k{limiter.value + limiter.slope * (e1.a - estimate.e1), limiter.slope * e1.b};
            const Line e2{ef * (feedback.conductance * k.a + feedback.history), ef * feedback.conductance * k.b};
            const Line fbOfC2{kf * e2.a, kf * e2.b};

            Line nOfC1, c2OfC1;
            double c1;
            const Element ec1 = ElementAt(bias - estimate.c1, limit), ec2 = ElementAt(bias - estimate.c2, limit);
            if (lowPass) {
                const Element en = ElementAt(bias - estimate.n, limit);
                // (gR + Gc) n' = Gc u + q_in + i_n - i_c1
                const double nTotal = Gr + Gc + en.g;
                nOfC1 = {(Gc * u + coupling.history + en.offset + en.g * o - ec1.offset - ec1.g * o) / nTotal,
                         ec1.g / nTotal};
                // Gn c2' + q2 = i_c2 - i_c1
                const double c2Total = C2.conductance + ec2.g;
                c2OfC1 = {(ec2.offset + ec2.g * o - ec1.offset - ec1.g * o - C2.history) / c2Total, ec1.g / c2Total};
                const Line fb{fbOfC2(c2OfC1.a), fbOfC2.b * c2OfC1.b};
                // Gn (c1' - fb') + q1 = i_c1 - i_n
                c1 = (ec1.offset + ec1.g * o - en.offset - en.g * o + en.g * nOfC1.a + Gn * fb.a - C1.history) /
                     (Gn - Gn * fb.b + ec1.g - en.g * nOfC1.b);
            } else {
                const Element efb = ElementAt(bias - estimate.fb, limit), e0 = ElementAt(bias, limit);
                const double i0 = e0.offset + e0.g * o;
                // Beyond the threshold a side pulls with clampConductance toward plus or minus
                // edge; inside it, just the leak remains and the two offsets cancel. The side is
                // chosen from the estimated c2 and applied to both c1 and c2.
                const double high = Leak + (estimate.c2 - threshold > 0 ? clampConductance : 0);
                const double low = Leak + (-threshold - estimate.c2 > 0 ? clampConductance : 0);
                const double edge = 0.1 * limit;
                // (gR + Gc + Gn) n' = Gc u + Gn c1' + q_in + q1
                const double nTotal = Gr + Gc + Gn;
                nOfC1 = {(Gc * u + coupling.history + C1.history) / nTotal, Gn / nTotal};
                // Gn (c2' - c1') + q2 + clamp(c2') = i_c2 - i_0
                const double c2Total = C2.conductance + ec2.g + high + low;
                c2OfC1 = {(ec2.offset + ec2.g * o - i0 - C2.history + high * edge - low * edge) / c2Total,
                          C2.conductance / c2Total};
                const Line fb{fbOfC2(c2OfC1.a), fbOfC2.b * c2OfC1.b};
                // Gn (c1' - n') + q1 + clamp(c1') = i_c1 - i_fb
                c1 = (ec1.offset + ec1.g * o - efb.offset - efb.g * o + efb.g * fb.a + Gn * nOfC1.a - C1.history +
                      high * edge - low * edge) /
                     (Gn + high + low + ec1.g - Gn * nOfC1.b - efb.g * fb.b);
            }
            // The nodes after this are recomputed from the limited values, in signal order, so
            // that they agree with the clamped c1 and c2 and not with the raw solution.
            next.c1 = std::clamp(c1, -nodeLimit, nodeLimit);
            next.c2 = std::clamp(c2OfC1(next.c1), -nodeLimit, nodeLimit);
            next.y = y(next.c2);
            next.e1 = std::clamp(eb * (buffer.conductance * next.y + buffer.history), -CouplingLimit, CouplingLimit);
            next.k = limiter.value + limiter.slope * (next.e1 - estimate.e1);
            next.e2 = ef * (feedback.conductance * next.k + feedback.history);
            next.fb = kf * next.e2;
            next.n = nOfC1(next.c1);
            next.u = u, next.o = o;
            // Equals edge from here on, so the clamp switches on where its pull is zero and the
            // current has no jump.
            threshold = 0.1 * limit;

            const bool rest = AtRest(estimate.u, next.u) && AtRest(estimate.n, next.n) &&
                              AtRest(estimate.c1, next.c1) && AtRest(estimate.y, next.y) &&
                              AtRest(estimate.e1, next.e1) && AtRest(estimate.k, next.k) &&
                              AtRest(estimate.fb, next.fb) && AtRest(estimate.e2, next.e2);
            estimate = next;
            if (passes.Stop(pass, passLimit, rest))
                break;
        }
        return next;
    }

    bool lowPass;
    double period = 0, limit = 0, clampConductance = 0, nodeLimit = 0, nodeWeight = 0;
    double threshold = 0; // of the high-pass clamp, which a zeroed circuit compares against 0
    Nodes nodes{};
    Capacitor input, first, second, toBuffer, toFeedback;
};

} // namespace

std::unique_ptr<Circuit> MakeMs1Solved(bool lowPass) {
    return std::make_unique<Ms1Solved>(lowPass);
}

} // namespace Reference
