#include "dsp/models/StateV_OSR.h"

#include "dsp/models/StateVariable.h"

namespace Quarnel {
namespace {

using namespace StateVariable;

constexpr double InputGain = 2.59076; // volts at full scale
constexpr double Rail = 5.2;
constexpr double BiasTrim = 1.00783; // makes up for the followers' loss

// Takes the damping just below zero at a resonance of 1.
constexpr double DampingOffset = 0.075;

} // namespace

void StateV_OSR::SetConstants(double) {
    biasScale = BiasTrim / IntegratorScale * capacitor1.conductance;
}

Sample StateV_OSR::Solve(Pair in, Pair cutoff, Pair resonance, int passLimit) {
    // The summing stage inverts, and so does the input stage before it.
    const Pair inverted = -Clip(InputGain * in), coupled = input(inverted);
    const Transconductor dampingOta{(2 - resonance * resonanceScale) * (1 / DampingScale) - DampingOffset,
                                    DampingScale};

    // An OTA's current over the conductance of its capacitor, which is what the capacitor's voltage gains.
    const Pair resistance = 1 / capacitor1.conductance;
    const Transconductor integrator{PrewarpCutoff(cutoff, period) * (biasScale * resistance), IntegratorScale};
    const Pair held1 = -resistance * capacitor1.history, held2 = -resistance * capacitor2.history;

    Converge<&Nodes::in, &Nodes::coupled, &Nodes::high, &Nodes::c1, &Nodes::band, &Nodes::c2, &Nodes::low>(
        nodes, passLimit, [&](const Nodes& estimate) {
            const auto [gain1, gain2] = integrator.ChordsAt(estimate.high, estimate.band);
            const Line c1 = held1 + gain1, follower1 = BufferAt(estimate.c1);
            const Line c2 = held2 + gain2, follower2 = BufferAt(estimate.c2);
            const Line limiter = CurveLookupWithSlope(KneeCurve, estimate.band).Tangent();
            const Line feedback = follower2(c2) + (dampingOta.ChordAt(estimate.band) + limiter); // against band

            Nodes next{inverted, coupled, {}, {}, {}, {}, {}, {}, {}};
            next.high = Clamp((-coupled - feedback)(follower1(c1)).FixedPoint(), Rail);
            next.c1 = Clamp(c1(next.high), Rail);
            next.band = follower1(next.c1);
            next.c2 = Clamp(c2(next.band), Rail);
            next.low = follower2(next.c2);
            next.limited = limiter(next.band);
            return next;
        });

    nodes.out = output(nodes.low);
    return {(lowPassWeight * nodes.out + highPassWeight * nodes.high) * (1 / InputGain),
            Drive(nodes.limited, nodes.high, nodes.low, Rail)};
}

template class FullModel<StateV_OSR>;

} // namespace Quarnel
