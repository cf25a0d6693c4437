#include "dsp/models/StateV_OSR_MD.h"

#include "dsp/models/StateVariable.h"

namespace Quarnel {
namespace {

using namespace StateVariable;

constexpr double InputGain = 2.590763; // volts at full scale

Pair ClipInput(Pair in) {
    return Clip(InputGain * in);
}

// The damping of the explicit loop, which is just below zero at a resonance of 1.
Pair LoopDamping(const Tuning& tuning) {
    return tuning.correction * tuning.cosine * tuning.damping - 0.012;
}

// Half of what that damping is without any resonance.
Pair HalfFullDamping(const Tuning& tuning) {
    return InverseRootApprox(2 * tuning.sine * tuning.cosine) * tuning.cosine;
}

} // namespace

// The limiter adds damping, and an explicit loop that has too much of it oscillates at half the rate. Both paths
// together are therefore held to dampingLimit times the band-pass node. Returns the drive.
Pair StateV_OSR_MD::Advance(Pair high, const Tuning& tuning, Pair dampingLimit) {
    const Pair gain = tuning.Step() * (1 / IntegratorScale);
    const Pair z1 = IntegratorScale * high;
    const Pair band = Integrate(nodes.s1, {gain, nodes.s1}, Tanh(z1).value, z1);

    const Pair z2 = IntegratorScale * band;
    const auto [integratorTanh, dampingTanh] = Tanh(z2, DampingScale * band);
    const Pair limited = CurveLookup(KneeCurve, band, Ends::Extending);
    const Pair damped = dampingTanh.value * (LoopDamping(tuning) * (1 / DampingScale)) + limited;
    nodes.damped = Clamp(damped, Abs(dampingLimit * band));
    nodes.low = Integrate(nodes.s2, {gain, nodes.s2}, integratorTanh.value, z2);
    return Drive(limited, high, nodes.low, Rail);
}

// The means over two samples, at the input and at the output, are the two zeros at half the rate.
Sample StateV_OSR_MD::StepLow(Pair in, const Tuning& tuning) {
    const Nodes last = nodes;
    nodes.in = ClipInput(in);
    const Pair high = 0.5 * (last.in + nodes.in) - last.damped - last.low;
    const Pair drive = Advance(high, tuning, HalfFullDamping(tuning) + 0.5 * LoopDamping(tuning));
    return {(last.low + nodes.low) * (0.5 / InputGain), drive};
}

Sample StateV_OSR_MD::StepHigh(Pair in, const Tuning& tuning) {
    nodes.in = ClipInput(in);
    const Pair high = nodes.in - nodes.damped - nodes.low;

    // With a step of f the loop is stable up to a damping of 2 / f - f / 2, which is the lower limit at high cutoffs.
    const Pair step = tuning.Step(), stableDamping = 0.9 * Max(2 / step - 0.5 * step, 0);
    const Pair drive = Advance(high, tuning, Min(Abs(2 * HalfFullDamping(tuning)), stableDamping));
    return {tuning.HighPassGain() * high * (1 / InputGain), drive};
}

template class LightModel<StateV_OSR_MD>;

} // namespace Quarnel
