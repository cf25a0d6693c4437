#include "dsp/models/LadderT_PRD_HP.h"

namespace Quarnel {
namespace {

constexpr double InputGain = 0.0900785;    // volts at full scale
constexpr double InputHeadroom = 6.2;      // times full scale
constexpr double InputCeiling = 0.5584867; // volts
constexpr double Rail = 6.2;

constexpr double JunctionScale = 1 / (2 * ThermalVoltage);
constexpr Transconductor Amplifier{2 / JunctionScale, JunctionScale / 2};
constexpr double AmplifierMeterScale = 0.45 * JunctionScale / 2;

// The followers' loss is made up in the feedback, which has an offset of its own.
constexpr double FeedbackGain = 1.06, FeedbackOffset = 1e-3;

// A signal stays well inside this. Beyond it the junctions conduct so hard that the passes, thrown there by a jump of
// the cutoff, would swing from side to side and burst.
constexpr double NodeLimit = 0.25;

// The nodes never reach the rails, whose two switches therefore only leak.
constexpr Line RailLeak{2 * Leak, 0};

// Two junctions back to back: i = bias * sinh(scale * v).
struct Junctions {
    Transconductor law;

    std::array<Line, 2> ChordsAt(Pair first, Pair second) const {
        const auto [sinh1, sinh2] = Sinh(law.scale * first, law.scale * second);
        return {law.ChordAt(first, sinh1), law.ChordAt(second, sinh2)};
    }
};

} // namespace

void LadderT_PRD_HP::SetConstants(double) {
    biasScale = capacitors[0].conductance * (2 * ThermalVoltage);
}

Sample LadderT_PRD_HP::Solve(Pair in, Pair cutoff, Pair resonance, int passLimit) {
    const Pair clipped = Tanh(in * (1 / InputHeadroom)).value * InputCeiling, coupled = input(clipped);
    const Junctions junctions{{PrewarpCutoff(cutoff, period) * biasScale, JunctionScale}};

    // The feedback also carries the input, inverted, which keeps the pass band level.
    const Pair loopGain = 4 * resonance;
    const Line feedback = FeedbackGain * loopGain * (fourPoleTap.Transfer() - FeedbackOffset) - loopGain * coupled;
    const Line difference = coupled - feedback;

    Converge<&Nodes::in, &Nodes::input, &Nodes::c, &Nodes::InnerOutputs>(nodes, passLimit, [&](const Nodes& estimate) {
        const PerStage<Line> drawn = ChordsAt(junctions, estimate.c);
        const LinearCascade ladder{ForEachStage([&](int k) { return NodeBehind(capacitors[k], drawn[k] + RailLeak); }),
                                   ForEachStage([&](int k) { return BufferAt(estimate.c[k]); }), NodeLimit};
        const Line amplifier = Amplifier.ChordAt(estimate.difference);
        const StageValues values = ladder.Propagate(amplifier(difference)(ladder.Transfer()).FixedPoint());
        return Nodes{values, clipped, coupled, difference(values.y[3]), {}};
    });

    const Pair out = MixTaps(nodes.y[1], nodes.y[3], nodes.taps);
    return {out * (1 / InputGain),
            Hardest(AmplifierMeterScale * nodes.difference, nodes.c[0] * (1 / Rail), nodes.c[3] * (1 / Rail))};
}

template class FullModel<LadderT_PRD_HP>;

} // namespace Quarnel
