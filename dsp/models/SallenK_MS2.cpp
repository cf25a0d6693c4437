/*
 * Solves a sample of the "MS2 HD" circuits, whose capacitor nodes c1 and c2 depend on each other
 * through buffers, OTAs and feedback. Each pass draws lines at the estimate, writes c2 in terms of
 * c1 and c1 in terms of c2, and solves the round trip for c1. The input coupling is worked out
 * once, ahead of the passes, as nothing in the loop acts back on it.
 */
#include "dsp/models/SallenK_MS2.h"

#include "dsp/models/Quotient.h"

namespace Quarnel {
namespace {

using Nodes = SallenK_MS2_Nodes;

constexpr double Farads = 2.2e-9, BiasTrim = 1.00671;
constexpr double LowPassRail = 5.1, HighPassRail = 6;

void ConvergeAll(Nodes& nodes, int passLimit, auto pass) {
    Converge<&Nodes::in, &Nodes::coupled, &Nodes::c1, &Nodes::y1, &Nodes::c2, &Nodes::y2, &Nodes::out,
             &Nodes::feedback>(nodes, passLimit, pass);
}

// A slope that never falls far keeps the passes from overshooting while the diodes conduct.
Line DampedFeedbackAt(Pair estimate, Pair gain) {
    const CurvePoint amplifier = CurveLookupWithSlope(FeedbackCurve, gain * estimate);
    // The line still meets the curve at the estimate, so damping changes the path to a settled
    // answer but not the answer. A slope of 1 stays 1, 0.5 becomes 0.55 and 0 becomes 0.1, each
    // times gain.
    return Line::Through(estimate, amplifier.value, gain * (amplifier.slope * 0.9 + 0.1));
}

} // namespace

SallenK_MS2_LP::SallenK_MS2_LP() : OtaSallenKey(Farads, BiasTrim) {}

Sample SallenK_MS2_LP::Solve(Pair in, Pair cutoff, Pair resonance, int passLimit) {
    constexpr double InputGain = 2.69154, ResonanceGain = 0.9121548359115225;
    const Pair limited = Clamp(InputGain * in, LowPassRail), coupled = input(limited);
    const Transconductor ota = OtaFor(cutoff);
    const Pair gain = resonance * (resonanceScale * ResonanceGain);

    ConvergeAll(nodes, passLimit, [&](const Nodes& estimate) {
        const Line feedback = FeedbackAt(estimate.out, gain);
        const auto [ota1, ota2] = ota.ChordsAt(estimate.coupled - estimate.y1, estimate.y1 - estimate.y2);
        const Line buffer1 = BufferAt(estimate.c1), buffer2 = BufferAt(estimate.c2);

        // The second OTA's current is ota2(y1) - ota2.slope * y2. The y2 part depends on c2
        // itself, so it moves to the drawn side.
        const Quotient c2FromC1 = Balance(capacitor2.Current() + ota2.slope * buffer2, ota2(buffer1));
        const Quotient c1FromC2 = Balance(capacitor1.Current() + ota1.slope * buffer1,
                                          ota1(coupled) + capacitor1.conductance * feedback(output(buffer2)));

        // If the round trip came to c1 = (0.5 * c1 + 3) / 2, the fixed point would be 3 / (2 -
        // 0.5) = 2. c2 is then taken from the clamped c1, so that the two belong together.
        const Pair c1 = Clamp(c2FromC1.Into(c1FromC2).FixedPoint(), LowPassRail);
        const Pair c2 = Clamp(c2FromC1(c1), LowPassRail);
        const Pair out = output(buffer2)(c2);
        return Nodes{limited, coupled, c1, buffer1(c1), c2, buffer2(c2), out, feedback(out)};
    });
    return {nodes.out * (1 / InputGain), SallenKeyDrive(gain * nodes.out, coupled - nodes.y1, nodes.y1, LowPassRail)};
}

SallenK_MS2_HP::SallenK_MS2_HP() : OtaSallenKey(Farads, BiasTrim) {}

void SallenK_MS2_HP::SetConstants(double rate) {
    OtaSallenKey::SetConstants(rate);
    // Depends on capacitor1.conductance and the rate, so it has to be renewed with the other
    // constants.
    rails = {HighPassRail, capacitor1.conductance * PrewarpBandEdge(rate)};
}

Sample SallenK_MS2_HP::Solve(Pair in, Pair cutoff, Pair resonance, int passLimit) {
    constexpr double InputGain = 2.37138, ResonanceGain = 0.914865548648258, NodeLimit = 12;
    const Pair limited = Clamp(InputGain * in, HighPassRail), coupled = input(limited);
    const Transconductor ota = OtaFor(cutoff);
    const Pair gain = resonance * (resonanceScale * ResonanceGain);

    ConvergeAll(nodes, passLimit, [&](const Nodes& estimate) {
        const Line feedback = DampedFeedbackAt(estimate.out, gain);
        const auto [ota1, ota2] = ota.ChordsAt(estimate.feedback - estimate.y1, -estimate.y2);
        const Line buffer1 = BufferAt(estimate.c1), buffer2 = BufferAt(estimate.c2);

        // The second OTA compares y2 with ground, so only its offset is fed. y1 arrives through
        // capacitor 2 instead.
        const Quotient c2FromC1 = Balance(capacitor2.Current() + rails.LoadAt(estimate.c2) + ota2.slope * buffer2,
                                          ota2.offset + capacitor2.conductance * buffer1);
        const Quotient c1FromC2 = Balance(capacitor1.Current() + rails.LoadAt(estimate.c1) + ota1.slope * buffer1,
                                          ota1(feedback(output(buffer2))) + capacitor1.conductance * coupled);

        // NodeLimit is twice HighPassRail, which leaves the switches room to pull a node back
        // before the clamp cuts in.
        const Pair c1 = Clamp(c2FromC1.Into(c1FromC2).FixedPoint(), NodeLimit);
        const Pair c2 = Clamp(c2FromC1(c1), NodeLimit);
        const Pair out = output(buffer2)(c2);
        return Nodes{limited, coupled, c1, buffer1(c1), c2, buffer2(c2), out, feedback(out)};
    });
    return {nodes.out * (1 / InputGain),
            SallenKeyDrive(gain * nodes.out, nodes.feedback - nodes.y1, nodes.y1, HighPassRail)};
}

template class FullModel<SallenK_MS2_LP>;
template class FullModel<SallenK_MS2_HP>;

} // namespace Quarnel
