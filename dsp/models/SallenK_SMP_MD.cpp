// "SMP MD": the circuits of "SMP HD" (see SallenK_SMP.cpp), advanced explicitly and without coupling capacitors. Both
// stages step at once, from the voltages of the last sample.

#include "dsp/models/SallenK_SMP_MD.h"

#include "dsp/models/LightSallenKey.h"

namespace Quarnel {
namespace {

constexpr double InputGain = 2.4747448;

// The gain ahead of the resonance amplifier.
Pair ResonanceGain(const Tuning& tuning) {
    return LoopGain(tuning) * 0.4517854561225965 + 0.002;
}

Pair Clip(Pair v) {
    return CurveLookup(ClipCurve, v, Ends::Holding);
}

} // namespace

void SallenK_SMP_MD::Integrate(Pair ota1In, Pair ota2In, const Tuning& tuning) {
    const auto [rise1, rise2] = SteppingOta(tuning).Currents(ota1In, ota2In);
    nodes.s1 = Clamp(nodes.s1 + rise1, Rail);
    nodes.s2 = Clamp(nodes.s2 + rise2, Rail);
    nodes.y1 = Buffer(nodes.s1);
}

Sample SallenK_SMP_MD::StepLow(Pair in, const Tuning& tuning) {
    const Nodes last = nodes;
    nodes.in = InputGain * in;
    const Pair band = last.y1 - last.y2, amplifierIn = ResonanceGain(tuning) * band;
    const Pair otaIn = Clip((last.in + nodes.in) * 0.5 + Feedback(amplifierIn)) - last.y1;

    Integrate(otaIn, band, tuning);
    nodes.y2 = Buffer(nodes.s2);
    return {(last.y2 + nodes.y2) * (0.5 / InputGain), SallenKeyDrive(amplifierIn, otaIn, nodes.y1, Rail)};
}

Sample SallenK_SMP_MD::StepHigh(Pair in, const Tuning& tuning) {
    const Pair band = Buffer(nodes.y1 + nodes.s2), amplifierIn = ResonanceGain(tuning) * band;
    const Pair sum = Feedback(amplifierIn) + (Clip(InputGain * in) - nodes.y1);

    Integrate(sum, -band, tuning);
    return {tuning.HighPassGain() * (sum - band) * (1 / InputGain), SallenKeyDrive(amplifierIn, sum, nodes.y1, Rail)};
}

template class LightModel<SallenK_SMP_MD>;

} // namespace Quarnel
