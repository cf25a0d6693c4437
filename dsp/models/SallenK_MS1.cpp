/*
 * Solves a sample of the "MS1 HD" circuits by repeated linear solves. Solve turns the cutoff into
 * a bias voltage and the resonance into a gain. Each pass then replaces the curves of buffer,
 * limiter and junctions with tangents at the estimate, folds everything from c2 to the feedback
 * into one line, and has the circuit's SolveNetwork close the loop. SetConstants has to come
 * first, since a nodeLimit of zero would hold c1 and c2 at zero.
 */
#include "dsp/models/SallenK_MS1.h"

#include "dsp/models/Quotient.h"

namespace Quarnel {
namespace {

constexpr double SaturationCurrent = 5e-14;

// Junctions from the bias node to other nodes: i = Is (exp(v / Vt) - 1) + Leak v, going on straight above a limit.
struct Junctions {
    // biasEstimate goes with the node estimates, bias with the sample being solved. They differ
    // when the cutoff has just moved.
    Pair limit, biasEstimate, bias;

    // The currents into two nodes against their voltages, as tangents at the estimates.
    std::array<Line, 2> TangentsAt(Pair first, Pair second) const {
        const auto [growth1, growth2] = FastExp2(Exponent(first), Exponent(second));
        return {TangentAt(first, growth1), TangentAt(second, growth2)};
    }

    Line TangentAt(Pair estimate) const { return TangentAt(estimate, FastExp2(Exponent(estimate))); }

private:
    Pair Held(Pair estimate) const { return Min(biasEstimate - estimate, limit); }
    Pair Exponent(Pair estimate) const { return Held(estimate) * (Log2OfE / ThermalVoltage); }

    Line TangentAt(Pair estimate, Pair growth) const {
        const Pair conductance = SaturationCurrent / ThermalVoltage * growth + Leak;
        const Pair current = SaturationCurrent * growth + (Leak * (biasEstimate - estimate) - SaturationCurrent);
        // Below the limit, with bias equal to biasEstimate, the line gives back current at the
        // estimate. Using bias here carries the tangent straight to a new cutoff.
        return {-conductance, current + conductance * (bias - Held(estimate))};
    }
};

// The voltage at which a junction passes the given multiple of its saturation current.
Pair JunctionVoltage(Pair relativeCurrent) {
    return ThermalVoltage * Log(relativeCurrent + 1);
}

// The current that the input coupling and its load draw from the node behind it.
Line DrawnBy(const Coupling& input, Pair in) {
    return {input.load + input.conductance, -input.Current()(in)};
}

} // namespace

template <class Circuit>
void SallenK_MS1<Circuit>::SetConstants(double rate) {
    // Ties a junction's conductance at rest to the cutoff. With w the prewarped cutoff, Solve sets
    // bias = Vt ln(1 + w * biasScale). There the slope Is / Vt * exp(bias / Vt) comes to w *
    // BiasTrim * capacitor1.conductance + Is / Vt, Leak aside.
    biasScale = Circuit::BiasTrim * capacitor1.conductance * (ThermalVoltage / SaturationCurrent);
    junctionLimit = JunctionVoltage(capacitor1.conductance * PrewarpBandEdge(rate) / SaturationCurrent);
    nodeLimit = Circuit::NodeLimitShare * junctionLimit;
    // A node's drive reads 1 once it reaches the smaller of ThermalVoltage / 4 and nodeLimit.
    nodeDriveScale = Max(4 / ThermalVoltage, 1 / nodeLimit);
}

template <class Circuit>
Sample SallenK_MS1<Circuit>::Solve(Pair in, Pair cutoff, Pair resonance, int passLimit) {
    constexpr double FullScaleVolts = 0.015258573, LimiterRail = 0.5, LimiterKnee = 0.05;
    const Pair limited = Clamp(Circuit::InputGain * in, 1) * FullScaleVolts;
    const Pair bias = JunctionVoltage(Prewarp(cutoff * this->period) * biasScale);
    const Pair gain = resonance * (this->resonanceScale * Circuit::ResonanceGain);

    const auto pass = [&](const Nodes& estimate) {
        const Line limiter = CurveLookupWithSlope(LimiterCurve, estimate.limiterIn).Tangent();
        const Line buffer = CurveLookupWithSlope(OffsetBufferCurve, estimate.c2).Tangent();
        // The limiter's tangent, its coupling and the gain make feedback a line in limiterIn.
        // Putting limiterInFromC2 into it below gives the line in c2 that SolveNetwork takes.
        const Line limiterInFromC2 = bufferCoupling(buffer), feedback = (gain * limiterCoupling.Transfer())(limiter);

        const auto [coupled, c1, c2] =
            static_cast<const Circuit&>(*this).SolveNetwork(estimate, limited, bias, feedback(limiterInFromC2));
        const Pair limiterIn = Clamp(limiterInFromC2(c2), LimiterRail), out = limiter(limiterIn);
        // Filled by position from fields of one type, so the order has to match the struct: a swap
        // would still compile.
        return Nodes{
            limited, coupled, bias, c1, c2, buffer(c2), limiterIn, out, limiterCoupling(out), feedback(limiterIn)};
    };
    Converge<&Nodes::in, &Nodes::coupled, &Nodes::c1, &Nodes::buffered, &Nodes::limiterIn, &Nodes::out,
             &Nodes::returned, &Nodes::feedback>(nodes, passLimit, pass);
    return {nodes.out * (1 / Circuit::InputGain),
            Hardest(nodes.limiterIn * (1 / LimiterKnee), nodes.c1 * nodeDriveScale, nodes.c2 * nodeDriveScale)};
}

auto SallenK_MS1_LP::SolveNetwork(const Nodes& estimate, Pair in, Pair bias, Line feedbackFromC2) const -> Network {
    const Junctions junctions{junctionLimit, estimate.bias, bias};
    const auto [intoC1, intoC2] = junctions.TangentsAt(estimate.c1, estimate.c2);
    const Line intoCoupled = junctions.TangentAt(estimate.coupled);

    // With coupled and c2 written in terms of c1, the balance at c1 has one unknown. Capacitor 2,
    // for example, takes intoC2(c2) - intoC1(c1), which grows as c1 rises above c2.
    const Quotient coupledFromC1 = Balance(DrawnBy(input, in) - intoCoupled, -intoC1);
    const Quotient c2FromC1 = Balance(capacitor2.Current() - intoC2, -intoC1);
    const Quotient fedToC1 = c2FromC1.Into(capacitor1.conductance * feedbackFromC2) - coupledFromC1.Into(intoCoupled);

    const Pair c1 = Clamp(Balance(capacitor1.Current() - intoC1, fedToC1).FixedPoint(), nodeLimit);
    return {coupledFromC1(c1), c1, Clamp(c2FromC1(c1), nodeLimit)};
}

void SallenK_MS1_HP::SetConstants(double rate) {
    SallenK_MS1::SetConstants(rate);
    // Needs the junctionLimit just set. The switches get 0.1 of it while nodeLimit is 0.2 of it,
    // so they have room to act before the clamp does.
    rails = {0.1 * junctionLimit, capacitor1.conductance * PrewarpBandEdge(rate)};
}

// The second capacitor does not load the first, and c2 alone works the rail switches of both nodes.
auto SallenK_MS1_HP::SolveNetwork(const Nodes& estimate, Pair in, Pair bias, Line feedbackFromC2) const -> Network {
    const Junctions junctions{junctionLimit, estimate.bias, bias};
    const auto [intoC1, intoGround] = junctions.TangentsAt(estimate.c1, 0);
    const auto [intoC2, intoFeedback] = junctions.TangentsAt(estimate.c2, estimate.feedback);
    const Line railLoad = rails.LoadAt(estimate.c2);

    const Line drawn = DrawnBy(input, in);
    const Line coupledFromC1 = 1 / (drawn.slope + capacitor1.conductance) * (capacitor1.Current() - drawn.offset);
    const Line throughCapacitor1 = capacitor1.Current() - capacitor1.conductance * coupledFromC1;

    // Ground stays at 0 volts, so only the offset of its junction's tangent enters.
    const Quotient c2FromC1 =
        Balance(capacitor2.Current() + railLoad - intoC2, Line{capacitor2.conductance, -intoGround.offset});
    const Quotient c1FromC2 = Balance(throughCapacitor1 + railLoad - intoC1, -intoFeedback(feedbackFromC2));

    const Pair c1 = Clamp(c2FromC1.Into(c1FromC2).FixedPoint(), nodeLimit);
    return {coupledFromC1(c1), c1, Clamp(c2FromC1(c1), nodeLimit)};
}

template class FullModel<SallenK_MS1_LP>;
template class FullModel<SallenK_MS1_HP>;

} // namespace Quarnel
