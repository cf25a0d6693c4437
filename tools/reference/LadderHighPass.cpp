// The high-pass ladder of "PRD HD": a tanh amplifier takes the coupled input less the feedback, and four sections of a
// series capacitor into a node shunted by a sinh element and rail clamps, each followed by a buffer, make the poles.

#include "tools/reference/Circuits.h"
#include "tools/reference/Curves.h"

namespace Reference {
namespace {

// Solve replaces the amplifier, the sinh elements and the buffers by straight lines about the last
// estimate, closes the feedback loop algebraically for the amplifier's output, walks the sections
// forward and repeats until the nodes rest. SetSampleRate has to come first, since its rate and
// conductances enter the solve. Settle finds the DC point with the capacitors open and charges
// them to it; Process solves with their histories and then advances them. The nodes of one solve
// are the first estimate of the next.
constexpr double Gr = 1e-4;                      // every 10 kOhm
constexpr double Vt = 0.02583979328165375;       // thermal voltage
constexpr double SinhScale = 1 / (2 * Vt);       // per volt of a section node
constexpr double AmplifierScale = SinhScale / 2; // per volt of the amplifier's input
constexpr double AmplifierAmplitude = 1 / AmplifierScale;
constexpr double Rail = 6.2, NodeLimit = 12; // volts
constexpr double Leak = 1e-12;               // siemens
constexpr double InputGain = 0.5584867, OutputGain = 1 / 0.0900785;

struct Nodes {
    double y, w, q[4], f[4], xI, xF;
};

class LadderHighPass final : public CircuitOf<LadderHighPass> {
public:
    void SetSampleRate(double rate) override {
        fs = rate;
        for (Capacitor* coupling : {&input, &twoPoleTap, &fourPoleTap})
            coupling->conductance = 2 * 10e-6 * rate;
        for (Capacitor& section : sections)
            section.conductance = 2 * 27e-9 * rate;
        // Up to 84 kHz the ratio stays at 0.25, so theta is about pi/4 and a conducting rail clamp
        // about matches a section's capacitor; above that it falls behind.
        const double theta = std::min(std::max(std::min(0.25, 21000 / rate) * 3.14159, 0.0), 1.54);
        clampConductance = sections[0].conductance * TanPrewarp(theta);
    }

    double Settle(double in, double cutoff, double resonance) override {
        nodes = {};
        for (Capacitor* c : AllCapacitors())
            c->history = 0;
        const Capacitor openCoupling{Leak, 0};
        const Capacitor openSections[4] = {{Leak, 0}, {Leak, 0}, {Leak, 0}, {Leak, 0}};
        nodes = Solve(in, cutoff, resonance, openCoupling, openSections, openCoupling, 32);
        const double o2 = Node(openCoupling, nodes.f[1]), o4 = Node(openCoupling, nodes.f[3]);
        // The histories are set with the capacitors' real conductances, not the open ones of the
        // solve, so they draw no current at these voltages.
        VisitVoltages(o2, o4, [](Capacitor& c, double v) { c.HoldAt(v); });
        ClearLevel();
        return (fourPoleMix * o4 + twoPoleMix * o2) * OutputGain;
    }

    double Process(double in, double cutoff, double resonance) override {
        nodes = Solve(in, cutoff, resonance, input, sections, fourPoleTap, 8);
        // Both taps read their histories here, so this has to come before Advance replaces them.
        const double o2 = Node(twoPoleTap, nodes.f[1]), o4 = Node(fourPoleTap, nodes.f[3]);
        NoteLevel(std::max({std::abs(nodes.xI - nodes.xF) * 0.45 * AmplifierScale, std::abs(nodes.q[0]) / Rail,
                            std::abs(nodes.q[3]) / Rail}));
        VisitVoltages(o2, o4, [](Capacitor& c, double v) { c.Advance(v); });
        return (fourPoleMix * o4 + twoPoleMix * o2) * OutputGain;
    }

private:
    // A node that a source drives through a coupling capacitor and 10 kOhm hold to ground.
    static double Node(const Capacitor& c, double source) {
        // Balances conductance * (source - v) + history against Gr * v. At 48 kHz a coupling has
        // 0.96 S, so 0.9999 of the source passes.
        const double j = 1 / (Gr + c.conductance);
        return j * c.history + j * c.conductance * source;
    }

    std::array<Capacitor*, 7> AllCapacitors() {
        return {&input, &sections[0], &sections[1], &sections[2], &sections[3], &twoPoleTap, &fourPoleTap};
    }

    // The signs must match the solve. The couplings count source less node, so Node adds their
    // history; the sections count node less source, so Solve subtracts theirs. Turning one round
    // means changing the other. The nodes must already hold the new solution.
    void VisitVoltages(double o2, double o4, auto visit) {
        visit(input, nodes.y - nodes.xI);
        visit(sections[0], nodes.q[0] - nodes.w);
        for (int j = 1; j < 4; ++j)
            visit(sections[j], nodes.q[j] - nodes.f[j - 1]);
        visit(twoPoleTap, nodes.f[1] - o2);
        visit(fourPoleTap, nodes.f[3] - o4);
    }

    Nodes Solve(double in, double cutoff, double resonance, const Capacitor& coupling, const Capacitor (&section)[4],
                const Capacitor& tap, int passLimit) {
        // The amplifier thus sees (1 + k) xI - kF (o4 - 0.001): at a resonance of 1, that is 5 xI
        // - 4.24 (o4 - 0.001).
        const double k = 4 * resonance, kF = 1.06 * k;
        const double y = TanhOf(in / 6.2).value * InputGain;
        const double theta = std::min(std::max(std::max(cutoff, 1.0) * 3.14159 / fs, 0.0), 1.54);
        // The factor 2 Vt cancels SinhScale below, so near zero volts a sinh element conducts
        // tan(theta) times the capacitor's conductance, which puts the corner at the cutoff.
        const double bias = TanPrewarp(theta) * sections[0].conductance * (2 * Vt);
        const double xI = Node(coupling, y);

        Nodes estimate = nodes, next{};
        for (int pass = 1;; ++pass) {
            const double d = estimate.xI - estimate.xF;
            const Odd amplifier = TanhOf(d * AmplifierScale);
            const double a0 = amplifier.value * AmplifierAmplitude,
                         s = amplifier.ratio * AmplifierAmplitude * AmplifierScale;

            // Section j: q' = offset + factor * (what drives its capacitor), and the follower f' = a + b q'.
            double offset[4], factor[4], a[4], b[4];
            for (int j = 0; j < 4; ++j) {
                const double q = estimate.q[j], g = section[j].conductance;
                const Odd sinh = SinhOf(-q * SinhScale);
                // The current is the one into the node, hence -q. In the offset, current +
                // conductance * q cancels to rounding until SinhOf clamps its argument at 50, near
                // 2.58 V; beyond that the remainder keeps the current right at the estimate.
                const double conductance = sinh.ratio * bias * SinhScale, current = sinh.value * bias;
                // The estimate decides which clamp conducts: at 6.5 V only the upper one pulls,
                // towards +6.2 V. Between the rails the two leaks cancel in the offset.
                const double up = (q - Rail > 0 ? clampConductance : 0) + Leak;
                const double down = (-Rail - q > 0 ? clampConductance : 0) + Leak;
                const double total = 1 / ((conductance + g) + (down + up));
                offset[j] = ((current + conductance * q) - section[j].history + Rail * up - Rail * down) * total;
                factor[j] = g * total;
                const CurvePoint follower = Look(Curves::Buffer, q, Ends::Extending);
                b[j] = Look(Curves::BufferSlope, q, Ends::Extending).value;
                a[j] = follower.value - b[j] * q;
            }
            // q4 and the feedback as affine functions of the amplifier's output w.
            const auto chain = [&](double w, double* q, double* f) {
                double drive = w;
                for (int j = 0; j < 4; ++j) {
                    q[j] = std::clamp(offset[j] + factor[j] * drive, -NodeLimit, NodeLimit);
                    drive = f[j] = a[j] + b[j] * q[j];
                }
            };
            const auto feedbackAt = [&](double f4) { return kF * (Node(tap, f4) - 0.001) - k * xI; };
            // The last follower, and so the feedback, as an affine function of w: f4 = f0 + f1 w.
            double f0 = 0, f1 = 1;
            for (int j = 0; j < 4; ++j) {
                const double q0 = offset[j] + factor[j] * f0, q1 = factor[j] * f1;
                f0 = a[j] + b[j] * q0, f1 = b[j] * q1;
            }
            // This is feedbackAt spread into a constant and a slope in w; the two have to change
            // together.
            const double j4 = 1 / (Gr + tap.conductance);
            const double x0 = kF * ((j4 * tap.history + j4 * tap.conductance * f0) - 0.001) - k * xI;
            const double x1 = kF * j4 * tap.conductance * f1;
            // w = a0 + s ((xI - xF(w)) - d)
            next.w = (a0 + s * ((xI - x0) - d)) / (1 + s * x1);
            // The closed form for w ignores the node limits, but this walk applies them, and xF
            // follows from the limited nodes, so the next pass starts from voltages within the
            // limits.
            chain(next.w, next.q, next.f);
            next.xF = feedbackAt(next.f[3]);
            next.xI = xI, next.y = y;

            // On the first pass the estimate is the previous sample's solution, so a moved input
            // shows in y and asks for another pass. A NaN never rests and runs to the pass limit.
            bool rest = AtRest(estimate.y, next.y) && AtRest(estimate.w, next.w);
            for (int j = 0; j < 4; ++j)
                rest = rest && AtRest(estimate.q[j], next.q[j]) && (j == 3 || AtRest(estimate.f[j], next.f[j]));
            estimate = next;
            if (passes.Stop(pass, passLimit, rest))
                break;
        }
        return next;
    }

    double fs = 0, clampConductance = 0;
    Nodes nodes{};
    Capacitor input, sections[4], twoPoleTap, fourPoleTap;
};

} // namespace

std::unique_ptr<Circuit> MakeLadderHighPass() {
    return std::make_unique<LadderHighPass>();
}

} // namespace Reference
