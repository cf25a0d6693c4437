/*
 * Each sample is solved by repeated linearisation: a pass replaces the OTAs by chords at the last
 * estimate, finds the first stage's input at which the straightened loop closes, and runs the four
 * stages from it. The nodes persist between samples, so the first estimate is the previous
 * solution. The output taps lie outside the loop and are mixed once the passes are over.
 */
#include "dsp/models/Cascade_JPR.h"

namespace Quarnel {
namespace {

struct Trim {
    double inputGain; // volts at full scale
    double bias;
    double sensedOutput, sensedInput; // what the resonance OTA sees of the last stage and of the input
};

constexpr Trim LowPassTrim{.inputGain = 14.7123, .bias = 1.24827, .sensedOutput = 1.006, .sensedInput = 0.5};
constexpr Trim HighPassTrim{.inputGain = 8.79382, .bias = 0.97533, .sensedOutput = 1.05, .sensedInput = 1};

constexpr double ResonanceInputScale = DividedInputScale(97750, 3750);
constexpr double ResonanceMeterScale = 0.66 * ResonanceInputScale;

} // namespace

template <class Stages>
void Cascade_JPR<Stages>::SetConstants(double rate) {
    if constexpr (IsLowPass)
        stages.SetConstants(rate, LowPassTrim.bias, 1);
    else
        stages.SetConstants(rate, HighPassTrim.bias, 1 / Stages::ComputeBias());
}

template <class Stages>
Sample Cascade_JPR<Stages>::Solve(Pair in, Pair cutoff, Pair resonance, int passLimit) {
    constexpr Trim trim = IsLowPass ? LowPassTrim : HighPassTrim;
    const Pair limited = Clamp(trim.inputGain * in, Stages::Rail), coupled = input(limited);
    const Transconductor ota = stages.OtaFor(PrewarpCutoff(cutoff, this->period));
    // The input scale cancels from the product of the two factors, which leaves 4 r.
    const Transconductor resonanceOta{resonance * (4 / ResonanceInputScale), ResonanceInputScale};
    const Line sense{trim.sensedOutput, -trim.sensedInput * coupled};

    const auto pass = [&](const Nodes& estimate) {
        const LinearCascade cascade = stages.LineariseAt(estimate, ota);
        const Line feedback = resonanceOta.ChordAt(estimate.sensed);
        // From the inside out: Transfer takes the first stage's input to the last output, and the
        // feedback line takes that back to an input. The loop closes where the two inputs agree.
        const StageValues values = cascade.Propagate((coupled - feedback(sense))(cascade.Transfer()).FixedPoint());
        const Pair sensed = sense(values.y[3]);
        return Nodes{values, limited, coupled, sensed, feedback(sensed), {}};
    };
    // The value of in is the same in every pass, so it can only differ from the estimate in the
    // first one.
    if constexpr (IsLowPass)
        Converge<&Nodes::in, &Nodes::coupled, &Nodes::input, &Nodes::c, &Nodes::y>(nodes, passLimit, pass);
    else
        Converge<&Nodes::in, &Nodes::feedback, &Nodes::y, &Nodes::c>(nodes, passLimit, pass);

    // The low-pass loop senses half of the input, which leaves a pass band of (2 r + 1) / (4 r + 1).
    const Pair makeUp = IsLowPass ? (4 * resonance + 1) / (2 * resonance + 1) : 1;
    // At a resonance of 1 the low-pass factor is 5 / 3. This has to follow Converge, because every
    // pass returns nodes with empty taps and VisitCapacitors reads the ones filled in here.
    const Pair out = this->MixTaps(makeUp * nodes.y[1], makeUp * nodes.y[3], nodes.taps);
    return {out * (1 / trim.inputGain), Stages::Drive(nodes, ResonanceMeterScale * resonance * nodes.sensed)};
}

template class FullModel<Cascade_JPR_LP>;
template class FullModel<Cascade_JPR_HP>;

} // namespace Quarnel
