/*
 * Advances a two-stage OTA filter with resonance by explicit steps, with no passes. Both responses
 * keep the two capacitors in s1 and s2 and share StepFirstStage, which overwrites s1 and y1.
 * Whatever needs the old y1 must therefore be read before that call.
 */
#include "dsp/models/SallenK_SMP_MD.h"

#include "dsp/models/LightSallenKey.h"

namespace Quarnel {
namespace {

constexpr double InputGain = 2.4747448;

// The resonance amplifier's gain on the loop gain, and what it has left at no resonance.
constexpr double FeedbackScale = 0.4517854561225965, FeedbackOffset = 0.002;

// The gain ahead of the resonance amplifier.
Pair ResonanceGain(const Tuning& tuning) {
    return LoopGain(tuning) * FeedbackScale + FeedbackOffset;
}

} // namespace

void SallenK_SMP_MD::StepFirstStage(Pair otaIn, const Transconductor& ota) {
    const Pair z = ota.scale * otaIn;
    nodes.y1 = Integrate(nodes.s1, {ota.bias, nodes.s1}, Tanh(z).value, z);
}

Sample SallenK_SMP_MD::StepLow(Pair in, const Tuning& tuning) {
    const Nodes last = nodes;
    const Transconductor ota = SteppingOta(tuning);
    // Both stages and the feedback start from the last sample's voltages, so the loop holds one
    // sample of delay and needs no solving.
    const Pair band = last.y1 - last.y2, amplifierIn = ResonanceGain(tuning) * band;
    const Pair feedback = CurveLookup(FeedbackCurve, amplifierIn, Ends::Extending);
    nodes.s2 = Clamp(last.s2 + ota.Current(band), Rail);
    nodes.y2 = Buffer(nodes.s2);

    nodes.in = InputGain * in;
    // nodes.in is stored with InputGain applied, so the mean of the last two inputs needs no
    // further scaling.
    const Pair otaIn = Clip((last.in + nodes.in) * 0.5 + feedback) - last.y1;
    StepFirstStage(otaIn, ota);
    return {(last.y2 + nodes.y2) * (0.5 / InputGain), SallenKeyDrive(amplifierIn, otaIn, nodes.y1, Rail)};
}

Sample SallenK_SMP_MD::StepHigh(Pair in, const Tuning& tuning) {
    const Transconductor ota = SteppingOta(tuning);
    const Pair gain = ResonanceGain(tuning), clipped = Clip(InputGain * in);
    const Pair c2 = nodes.y1 + nodes.s2, band = Buffer(c2);
    const Pair sum = Feedback({gain, 0}, band, BufferGuess(c2)) + (clipped - nodes.y1);

    // The second OTA sees ground less band, hence the minus. c2, band and sum were taken before
    // either capacitor moves.
    nodes.s2 = Clamp(nodes.s2 - ota.Current(band), Rail);
    StepFirstStage(sum, ota);
    return {tuning.HighPassGain() * (sum - band) * (1 / InputGain), SallenKeyDrive(gain * band, sum, nodes.y1, Rail)};
}

template class LightModel<SallenK_SMP_MD>;

} // namespace Quarnel
