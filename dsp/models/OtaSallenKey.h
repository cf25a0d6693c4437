#pragma once

#include "dsp/models/Elements.h"
#include "dsp/models/FullModel.h"
#include "dsp/models/Level.h"

// What the MS2 and SMP circuits share: two OTAs, each charging a buffered capacitor, and a resonance amplifier with
// diodes across it.
namespace Quarnel {

inline constexpr double OtaInputScale = DividedInputScale(10000, 220);

// The resonance amplifier, against the voltage ahead of the resonance control.
inline Line FeedbackAt(Pair estimate, Pair gain) {
    const Line amplifier = CurveLookupWithSlope(FeedbackCurve, gain * estimate).Tangent();
    return {amplifier.slope * gain, amplifier.offset};
}

// How hard the resonance amplifier, the first OTA and the first buffer are driven.
inline Pair SallenKeyDrive(Pair amplifierIn, Pair otaIn, Pair buffered, double rail) {
    return Hardest(amplifierIn * (1.0 / 3), otaIn * OtaInputScale, buffered * (1 / rail));
}

// The parts of the iterating circuits, which differ in how they are wired.
template <class Circuit>
class OtaSallenKey : public FullModel<Circuit> {
protected:
    // The trim is a factor on the OTAs' bias, and so on the frequency of the poles.
    OtaSallenKey(double farads, double biasTrim) : capacitor1{farads}, capacitor2{farads}, trim(biasTrim) {}

    void SetConstants(double) { biasScale = trim / OtaInputScale * capacitor1.conductance; }
    Transconductor OtaFor(Pair cutoff) const {
        return {PrewarpCutoff(cutoff, this->period) * biasScale, OtaInputScale};
    }

    Coupling input, output;
    Capacitor capacitor1, capacitor2;

private:
    double trim;
    Pair biasScale{};
};

} // namespace Quarnel
