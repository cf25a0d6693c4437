/*
 * Solves a sample of the "SMP HD" circuits, in which the feedback joins the input ahead of the
 * first OTA. Each pass draws lines at the estimate, follows them from the first OTA's input
 * through c1 and c2 and back to that input, and solves for the value that returns unchanged. The
 * node voltages then follow from it in the order of the signal, each from the clamped one before.
 */
#include "dsp/models/SallenK_SMP.h"

#include "dsp/models/Quotient.h"

namespace Quarnel {
namespace {

constexpr double Farads = 1e-9, Rail = 5.1;
constexpr double LowPassBiasTrim = 1.00671, HighPassBiasTrim = 1.01;

Line ClipAt(Pair estimate) {
    // Below the clip the curve is y = x, and the lookup can be skipped. If even one value of the
    // pair is above, both go through the table.
    return BelowClip(estimate).All() ? Line{1, 0} : CurveLookupWithSlope(ClipCurve, estimate).Tangent();
}

} // namespace

SallenK_SMP_LP::SallenK_SMP_LP() : OtaSallenKey(Farads, LowPassBiasTrim) {}

Sample SallenK_SMP_LP::Solve(Pair in, Pair cutoff, Pair resonance, int passLimit) {
    constexpr double InputGain = 2.47474, ResonanceGain = 0.904248590429377;
    const Pair limited = Clip(InputGain * in), coupled = input(limited);
    const Transconductor ota = OtaFor(cutoff);
    const Pair gain = resonance * (resonanceScale * ResonanceGain);

    const auto pass = [&](const Nodes& estimate) {
        const Line clip = ClipAt(estimate.sum);
        const Line sumFromBand = coupled + FeedbackAt(estimate.y1 - estimate.y2, gain);
        const auto [ota1, ota2] = ota.ChordsAt(estimate.clipped - estimate.y1, estimate.y1 - estimate.y2);
        const Line buffer1 = BufferAt(estimate.c1), buffer2 = BufferAt(estimate.c2);

        const Quotient c1FromClipped = Balance(capacitor1.Current() + ota1.slope * buffer1, ota1);
        const Quotient c2FromC1 = Balance(capacitor2.Current() + ota2.slope * buffer2, ota2(buffer1));
        const Quotient bandFromC1 = buffer1 - c2FromC1.Into(buffer2);

        // The loop is cut at the clip's output: clipped gives c1, c1 gives y1 - y2, and that gives
        // the sum, whose clipped value must be the clipped it began with. Chaining the quotients
        // multiplies their denominators, so the trip costs a single division.
        const Pair clipped = ClampSeldom(c1FromClipped.Into(bandFromC1).Into(clip(sumFromBand)).FixedPoint(), Rail);
        const Pair c1 = ClampSeldom(c1FromClipped(clipped), Rail), y1 = buffer1(c1);
        const Pair c2 = ClampSeldom(c2FromC1(c1), Rail), y2 = buffer2(c2);
        return Nodes{limited, coupled, sumFromBand(y1 - y2), clipped, c1, y1, c2, y2, output(y2)};
    };
    Converge<&Nodes::in, &Nodes::coupled, &Nodes::sum, &Nodes::c1, &Nodes::y1, &Nodes::c2, &Nodes::y2, &Nodes::out>(
        nodes, passLimit, pass, {.relative = 1e-4, .absolute = 1e-9});
    return {nodes.out * (1 / InputGain),
            SallenKeyDrive(gain * (nodes.y1 - nodes.y2), nodes.clipped - nodes.y1, nodes.y1, Rail)};
}

SallenK_SMP_HP::SallenK_SMP_HP() : OtaSallenKey(Farads, HighPassBiasTrim) {}

Sample SallenK_SMP_HP::Solve(Pair in, Pair cutoff, Pair resonance, int passLimit) {
    constexpr double InputGain = 2.41841, ResonanceGain = 0.9144137631921354;
    const Pair limited = Clip(InputGain * in), coupled = input(limited);
    const Transconductor ota = OtaFor(cutoff);
    const Pair gain = resonance * (resonanceScale * ResonanceGain);

    const auto pass = [&](const Nodes& estimate) {
        const Line feedback = FeedbackAt(estimate.y2, gain);
        const auto [ota1, ota2] = ota.ChordsAt(estimate.sum, -estimate.y2);
        const Line buffer1 = BufferAt(estimate.c1), buffer2 = BufferAt(estimate.c2);

        // The sum already contains -y1, so the first OTA needs no term for its buffer on the drawn
        // side, unlike in the low-pass.
        const Quotient c1FromSum = Balance(capacitor1.Current(), ota1);
        const Quotient c2FromC1 =
            Balance(capacitor2.Current() + ota2.slope * buffer2, ota2.offset + capacitor2.conductance * buffer1);
        // In terms of c1, this is input plus feedback less y1, with the feedback taken from y2 by
        // way of c2.
        const Quotient sumFromC1 = c2FromC1.Into(coupled + feedback(buffer2)) - buffer1;

        const Pair sum = ClampSeldom(c1FromSum.Into(sumFromC1).FixedPoint(), Rail);
        const Pair c1 = ClampSeldom(c1FromSum(sum), Rail);
        const Pair c2 = ClampSeldom(c2FromC1(c1), Rail), y2 = buffer2(c2);
        // The feedback leaves y2 ahead of the output coupling, so out is worked out last and no
        // equation of the loop needs it.
        return Nodes{limited, coupled, sum, c1, buffer1(c1), c2, y2, feedback(y2), output(sum - y2)};
    };
    Converge<&Nodes::in, &Nodes::coupled, &Nodes::sum, &Nodes::c1, &Nodes::y1, &Nodes::c2, &Nodes::y2,
             &Nodes::feedback>(nodes, passLimit, pass);
    return {nodes.out * (1 / InputGain), SallenKeyDrive(gain * nodes.y2, nodes.sum, nodes.y1, Rail)};
}

template class FullModel<SallenK_SMP_LP>;
template class FullModel<SallenK_SMP_HP>;

} // namespace Quarnel
