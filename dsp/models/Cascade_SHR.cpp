/*
 * The loop is solved once per sample by passes that each turn the saturator into a plain gain and
 * the OTAs into chords, both taken at the previous estimate. With everything linear, the first
 * stage's input follows directly as a fixed point, and the stages are run from it. Solve prepares
 * what stays constant during the passes, repeats Pass until the nodes rest or passLimit is
 * reached, and then applies the boosters and mixes the taps.
 */
#include "dsp/models/Cascade_SHR.h"

namespace Quarnel {
namespace {

struct Trim {
    double inputGain; // volts at full scale
    double bias;
    double loopGain; // at a resonance of 1
};

// Four equal one-pole stages begin to oscillate at a loop gain of 4, where each passes 0.707 of
// its input and 0.707^4 is 1/4. Both loop gains lie slightly above that.
constexpr Trim LowPassTrim{.inputGain = 11.9041, .bias = 1.00941, .loopGain = 4.04};
constexpr Trim HighPassTrim{.inputGain = 10.9427, .bias = 1.01, .loopGain = 4.192};

// The feedback enters the first OTA through 15 kOhm, where the signal has 68 kOhm.
constexpr double FeedbackWeight = DividedInputScale(15e3, 560) / OtaStages::InputScale;

constexpr double BoosterInputScale = 0.5 * DividedInputScale(75e3, 1e3);

} // namespace

template <class Stages>
void Cascade_SHR<Stages>::SetConstants(double rate) {
    stages.SetConstants(rate, (IsLowPass ? LowPassTrim : HighPassTrim).bias, 1 / Stages::ComputeBias());
}

template <class Stages>
auto Cascade_SHR<Stages>::Pass(const Nodes& estimate, Pair clipped, Pair coupled, const Transconductor& ota,
                               Pair feedbackScale) const -> Nodes {
    const Pair saturation =
        CurveLookup(FallingCurve, Abs(feedbackScale * estimate.sensed), IsLowPass ? Ends::Extending : Ends::Holding);
    // FeedbackWeight cancels against the division in Solve, so this is resonance * loopGain *
    // saturation: 2.02 times the saturation for the low-pass at a resonance of 0.5.
    const Pair gain = FeedbackWeight * feedbackScale * saturation;

    if constexpr (IsLowPass) {
        const LinearCascade cascade = stages.LineariseAt(estimate, ota);
        const StageValues values = cascade.Propagate((coupled - gain * cascade.Transfer()).FixedPoint());
        return {values, clipped, coupled, values.y[3], gain * values.y[3], {}};
    } else {
        const auto withinRails = ForEachStage([&](int k) { return ClampSeldom(estimate.c[k], Stages::Rail); });
        const LinearCascade cascade = stages.LineariseAt(estimate, ota, withinRails);
        // The coupling capacitor sits between the last output and the saturator, so its transfer
        // multiplies the loop gain here, and sensed below is the voltage behind it.
        const Pair sum = (coupled - gain * feedbackCoupling.Transfer())(cascade.Transfer()).FixedPoint();
        // The limit acts on the solved input before the stages run, so all the stage values follow
        // from the limited one.
        const StageValues values = cascade.Propagate(ClampSeldom(sum, Stages::Rail));
        const Pair sensed = feedbackCoupling(values.y[3]);
        return {values, clipped, coupled, sensed, gain * sensed, {}};
    }
}

template <class Stages>
Sample Cascade_SHR<Stages>::Solve(Pair in, Pair cutoff, Pair resonance, int passLimit) {
    constexpr Trim trim = IsLowPass ? LowPassTrim : HighPassTrim;
    const Pair clipped = CurveLookup(Clip15Curve, trim.inputGain * in, Ends::Holding), coupled = input(clipped);
    const Transconductor ota = stages.OtaFor(PrewarpCutoff(cutoff, this->period));
    const Pair feedbackScale = resonance * (trim.loopGain / FeedbackWeight);

    PerStage<Pair> lastEstimate{};
    const auto pass = [&](const Nodes& estimate) {
        // Keeps the outputs that the latest pass started from, for the booster chords below.
        lastEstimate = estimate.y;
        return Pass(estimate, clipped, coupled, ota, feedbackScale);
    };
    if constexpr (IsLowPass)
        Converge<&Nodes::in, &Nodes::feedback, &Nodes::InnerOutputs, &Nodes::c, &Nodes::input>(nodes, passLimit, pass);
    else
        Converge<&Nodes::in, &Nodes::feedback, &Nodes::InnerOutputs, &Nodes::c, &Nodes::input, &Nodes::coupled>(
            nodes, passLimit, pass);

    // The boosters are outside the loop, so only the last pass needs them.
    const Transconductor booster{1 / BoosterInputScale, (4 * resonance + 1) * BoosterInputScale};
    // The factors multiply to 4 r + 1. At a resonance of 1 that is 5, against a low-pass loop that
    // leaves about 1 / 5.04 of the pass band.
    const auto [second, fourth] = booster.ChordsAt(lastEstimate[1], lastEstimate[3]);
    const Pair out = this->MixTaps(second(nodes.y[1]), fourth(nodes.y[3]), nodes.taps);
    return {out * (1 / trim.inputGain), Stages::Drive(nodes, feedbackScale * nodes.sensed)};
}

template class FullModel<Cascade_SHR_LP>;
template class FullModel<Cascade_SHR_HP>;

} // namespace Quarnel
