#include "dsp/models/StateV_OSR_MD.h"

#include "dsp/models/StateVariable.h"

namespace Quarnel {
namespace {

using namespace StateVariable;

constexpr double InputGain = 2.590763; // volts at full scale

// Taken off the damping, so that a resonance of 1 just oscillates.
constexpr double DampingOffset = 0.012;

// The share of the stable damping that the high-pass keeps as its margin.
constexpr double StableShare = 0.9;

// The damping of the explicit loop, which is just below zero at a resonance of 1.
Pair LoopDamping(const Tuning& tuning) {
    return tuning.correction * tuning.cosine * tuning.damping - DampingOffset;
}

// Half of what that damping is without any resonance.
Pair HalfFullDamping(const Tuning& tuning) {
    return InverseRootApprox(2 * tuning.sine * tuning.cosine) * tuning.cosine;
}

} // namespace

// One sample of the loop, whose output is the high-pass node. The limiter adds damping, and an explicit loop that has
// too much of it oscillates at half the rate, so both damping paths together are held to dampingLimit times the band.
Sample StateV_OSR_MD::Advance(Pair in, const Tuning& tuning, Pair dampingLimit) {
    const Pair gain = tuning.Step() * (1 / IntegratorScale);
    const Pair high = in - nodes.damped - nodes.low;
    const Pair z1 = IntegratorScale * (in - nodes.damped) - nodes.low.Times(IntegratorScale);
    const Buffered band = Integrate(nodes.s1, {gain, nodes.s1}, Tanh(z1).value, z1);

    const Pair z2 = band.Times(IntegratorScale);
    const auto [integratorTanh, dampingTanh] = Tanh(z2, band.Times(DampingScale));
    const Pair limited = CurveLookup(KneeCurve, band, Ends::Extending);
    const Pair damped = dampingTanh.value * (LoopDamping(tuning) * (1 / DampingScale)) + limited;
    nodes.damped = Clamp(damped, Abs(dampingLimit * band));
    nodes.low = Integrate(nodes.s2, {gain, nodes.s2}, integratorTanh.value, z2);
    return {high, Drive(limited, high, nodes.low, Rail)};
}

// The means over two samples, at the input and at the output, are the two zeros at half the rate.
Sample StateV_OSR_MD::StepLow(Pair in, const Tuning& tuning) {
    const Pair lastIn = nodes.in, lastLow = nodes.low;
    nodes.in = Clip(InputGain * in);
    const Sample loop = Advance(0.5 * (lastIn + nodes.in), tuning, HalfFullDamping(tuning) + 0.5 * LoopDamping(tuning));
    return {(lastLow + nodes.low) * (0.5 / InputGain), loop.drive};
}

Sample StateV_OSR_MD::StepHigh(Pair in, const Tuning& tuning) {
    // With a step of f the loop is stable up to a damping of 2 / f - f / 2, which at high cutoffs is the tighter limit.
    const Pair step = tuning.Step(), stableDamping = StableShare * Max(2 / step - 0.5 * step, 0);
    nodes.in = Clip(InputGain * in);
    const Sample loop = Advance(nodes.in, tuning, Min(Abs(2 * HalfFullDamping(tuning)), stableDamping));
    return {tuning.HighPassGain() * loop.output * (1 / InputGain), loop.drive};
}

template class LightModel<StateV_OSR_MD>;

} // namespace Quarnel
