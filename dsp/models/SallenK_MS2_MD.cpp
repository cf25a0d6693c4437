// "MS2 MD": the circuits of "MS2 HD" (see SallenK_MS2.cpp), advanced explicitly. They have no coupling capacitors; a
// DC tracker keeps the buffers' offset out of the feedback.

#include "dsp/models/SallenK_MS2_MD.h"

#include "dsp/models/LightSallenKey.h"

namespace Quarnel {
namespace {

constexpr double InputGain = 2.691539;

// The gain ahead of the resonance amplifier. The lift keeps the oscillation going at high cutoffs.
Pair ResonanceGain(const Tuning& tuning, double lift) {
    return LoopGain(tuning) * 0.45404438340320946 + lift * tuning.sine;
}

} // namespace

Pair SallenK_MS2_MD::BlockDc(Pair y2) {
    constexpr double CornerHertz = 1.59;
    const Pair blocked = y2 - nodes.dc;
    nodes.dc += blocked * (CornerHertz * period * (2 * TuningPi));
    return blocked;
}

// The second stage steps first, so that the first capacitor stands on this sample's feedback.
Sample SallenK_MS2_MD::StepLow(Pair in, const Tuning& tuning) {
    const Nodes last = nodes;
    nodes.in = InputGain * in;
    const Pair otaIn = (last.in + nodes.in) * 0.5 - last.y1;
    const auto [rise2, rise1] = SteppingOta(tuning).Currents(last.y1 - last.y2, otaIn);

    nodes.s2 = Clamp(last.s2 + rise2, Rail);
    nodes.y2 = Buffer(nodes.s2);
    const Pair amplifierIn = ResonanceGain(tuning, 0.003) * BlockDc(nodes.y2);
    nodes.s1 = Clamp(last.s1 + rise1, Rail);
    nodes.y1 = Buffer(Feedback(amplifierIn) + nodes.s1);
    return {(last.y2 + nodes.y2) * (0.5 / InputGain), SallenKeyDrive(amplifierIn, otaIn, nodes.y1, Rail)};
}

Sample SallenK_MS2_MD::StepHigh(Pair in, const Tuning& tuning) {
    const Pair scaled = InputGain * in;
    const Pair c1 = Clamp(nodes.s1 + scaled, Rail), y1 = Buffer(c1);
    const Pair c2 = Clamp(nodes.s2 + y1, Rail), y2 = Buffer(c2);
    const Pair amplifierIn = ResonanceGain(tuning, 0.0045) * BlockDc(y2);
    const Pair otaIn = Feedback(amplifierIn) - y1;

    const auto [rise1, rise2] = SteppingOta(tuning).Currents(otaIn, -y2);
    nodes.s1 = rise1 + (c1 - scaled);
    nodes.s2 = rise2 + (c2 - y1);
    return {tuning.HighPassGain() * y2 * (1 / InputGain), SallenKeyDrive(amplifierIn, otaIn, y1, Rail)};
}

template class LightModel<SallenK_MS2_MD>;

} // namespace Quarnel
