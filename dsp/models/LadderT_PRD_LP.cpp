#include "dsp/models/LadderT_PRD_LP.h"

namespace Quarnel {
namespace {

constexpr double InputGain = 0.407463; // volts at full scale
constexpr double InputHeadroom = 6.2;  // times full scale
constexpr double PairInputScale = 1 / (2 * ThermalVoltage);

// 0.225 Vt ln(1 + 0.1 A / 10 fA): a share of what a junction drops at its highest current.
constexpr double NodeLimit = 0.17403259423792267;

// An inverting differential stage with a gain of 2 and an input offset.
constexpr double FollowerInputScale = PairInputScale / 2, FollowerOffset = 1.5e-3;
constexpr Transconductor Follower{-2 / FollowerInputScale, FollowerInputScale};

// A differential pair begins to clip at a tanh argument of 1 / 0.45.
constexpr double MeterScale = 0.45;

} // namespace

void LadderT_PRD_LP::SetConstants(double) {
    biasScale = capacitors[0].conductance * (2 * ThermalVoltage);
}

auto LadderT_PRD_LP::Pass(const Nodes& estimate, Pair clipped, Pair inputBase, const Transconductor& pair,
                          Pair loopGain) const -> Nodes {
    const Pair difference = estimate.inputBase - estimate.feedbackBase;
    const auto [inputTanh, followerTanh] = Tanh(pair.scale * difference, Follower.scale * estimate.fourPoleDrive);
    const Line inputCurrent = -pair.ChordAt(difference, inputTanh);
    const Line follower = Follower.ChordAt(estimate.fourPoleDrive, followerTanh)(Line{1, -FollowerOffset});
    const PerStage<Line> current = ChordsAt(pair, estimate.c);

    // conductance * c + history + current(c) = the current from below
    const auto node = ForEachStage([&](int k) {
        const Pair resistance = 1 / (capacitors[k].conductance + current[k].slope);
        return Line{resistance, resistance * (-capacitors[k].history - current[k].offset)};
    });
    const LinearCascade ladder{node, {current[0], current[1], current[2], follower}, NodeLimit};

    const Line base = feedbackCoupling.Base();
    const Line loop = inputCurrent(inputBase - base(Line{loopGain, 0}));
    const StageValues values = ladder.Propagate(loop(ladder.Transfer()).FixedPoint());
    const Pair feedback = loopGain * values.y[3];
    const Pair twoPoleDrive = values.c[1] - FollowerOffset, fourPoleDrive = values.c[3] - FollowerOffset;
    return {values, clipped, feedback, inputBase, base(feedback), twoPoleDrive, fourPoleDrive, {}};
}

Sample LadderT_PRD_LP::Solve(Pair in, Pair cutoff, Pair resonance, int passLimit) {
    // The loop takes the pass band down by loopGain + 1. The outputs make up some of that, and the input the rest.
    const Pair loopGain = 4.04 * resonance, makeUp = 0.309 * loopGain + 1;
    const Pair clipped = Tanh(in * (1 / InputHeadroom)).value * ((loopGain + 1) / makeUp * (InputGain * InputHeadroom));
    const Pair inputBase = input.Base()(clipped);
    const Transconductor pair{PrewarpCutoff(cutoff, period) * biasScale, PairInputScale};

    Pair lastEstimate{};
    Converge<&Nodes::in, &Nodes::inputBase, &Nodes::feedbackBase, &Nodes::c, &Nodes::fourPoleDrive, &Nodes::feedback>(
        nodes, passLimit, [&](const Nodes& estimate) {
            lastEstimate = estimate.twoPoleDrive;
            return Pass(estimate, clipped, inputBase, pair, loopGain);
        });

    // The 2-pole follower is outside the loop, so only the last pass needs it.
    const Pair twoPole = Follower.ChordAt(lastEstimate)(nodes.twoPoleDrive);
    const Pair out = MixTaps(makeUp * twoPole, makeUp * nodes.y[3], nodes.taps);
    return {out * (1 / InputGain),
            MeterScale * Hardest(PairInputScale * (nodes.inputBase - nodes.feedbackBase), PairInputScale * nodes.c[0],
                                 FollowerInputScale * nodes.fourPoleDrive)};
}

template class FullModel<LadderT_PRD_LP>;

} // namespace Quarnel
