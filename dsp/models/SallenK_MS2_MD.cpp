#include "dsp/models/SallenK_MS2_MD.h"

#include "dsp/models/LightSallenKey.h"

namespace Quarnel {
namespace {

constexpr double InputGain = 2.691539;

// The resonance amplifier's gain on the loop gain, and the weights of the sine of the cutoff that lift it a little more
// at high cutoffs in each response.
constexpr double FeedbackGain = 0.45404438340320946;
constexpr double LowPassLift = 0.003, HighPassLift = 0.0045;

} // namespace

// The resonance amplifier's input against y2. The lift adds a little resonance at high cutoffs.
Line SallenK_MS2_MD::ResonanceControl(const Tuning& tuning, double lift) const {
    const Pair gain = LoopGain(tuning) * FeedbackGain + lift * tuning.sine;
    return Line::Through(nodes.dc, 0, gain);
}

void SallenK_MS2_MD::TrackDc(Pair y2) {
    constexpr double CornerHertz = 1.59;
    nodes.dc += (y2 - nodes.dc) * (CornerHertz * period * (2 * TuningPi));
}

// The second stage steps first, so that the first capacitor stands on this sample's feedback.
Sample SallenK_MS2_MD::StepLow(Pair in, const Tuning& tuning) {
    const Nodes last = nodes;
    const Line control = ResonanceControl(tuning, LowPassLift);
    const Pair bias = SteppingOta(tuning).bias;
    nodes.in = InputGain * in;
    const Pair otaIn = (last.in + nodes.in) * 0.5 - last.y1;
    const Pair z2 = OtaInputScale * (last.y1 - last.y2);
    const auto [tanh2, tanh1] = Tanh(z2, OtaInputScale * otaIn);

    nodes.s1 = Clamp(last.s1 + bias * tanh1.value, Rail);
    nodes.y2 = Integrate(nodes.s2, {bias, last.s2}, tanh2.value, z2);
    nodes.y1 = Buffer(Feedback(control, nodes.y2, last.y2 + bias * z2) + nodes.s1);
    TrackDc(nodes.y2);
    return {(last.y2 + nodes.y2) * (0.5 / InputGain), SallenKeyDrive(control(nodes.y2), otaIn, nodes.y1, Rail)};
}

Sample SallenK_MS2_MD::StepHigh(Pair in, const Tuning& tuning) {
    const Line control = ResonanceControl(tuning, HighPassLift);
    const Pair scaled = InputGain * in;
    const Pair c1 = ClampSeldom(nodes.s1 + scaled, Rail), y1 = Buffer(c1);
    Pair c2;
    const Pair y2 = Integrate(c2, {1, nodes.s2}, y1, BufferGuess(c1));
    const Pair otaIn = Feedback(control, y2, BufferGuess(nodes.s2 + BufferGuess(c1))) - y1;

    const auto [rise1, rise2] = SteppingOta(tuning).Currents(otaIn, -y2);
    nodes.s1 = rise1 + (c1 - scaled);
    nodes.s2 = rise2 + (c2 - y1);
    TrackDc(y2);
    return {tuning.HighPassGain() * y2 * (1 / InputGain), SallenKeyDrive(control(y2), otaIn, y1, Rail)};
}

template class LightModel<SallenK_MS2_MD>;

} // namespace Quarnel
