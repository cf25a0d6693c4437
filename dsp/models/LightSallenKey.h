#pragma once

#include "dsp/models/LightModel.h"
#include "dsp/models/OtaSallenKey.h"

namespace Quarnel {

// The OTAs of the explicit circuits, whose current is the change of their capacitor's voltage in one sample.
inline Transconductor SteppingOta(const Tuning& tuning) {
    return {tuning.Step() * (1 / OtaInputScale), OtaInputScale};
}

// The feedback that gives two explicit one-pole stages the tuning's damping: 0 for none, towards 2 at the brink of
// oscillation.
inline Pair LoopGain(const Tuning& tuning) {
    return 2 - (tuning.damping * tuning.cosine + 2 * tuning.sine) * tuning.correction;
}

// Roughly what a buffer gives between its rails, to guess ahead with: its input less the volts at which it gives 0.
inline Pair BufferGuess(Pair v) {
    constexpr double BufferZeroVolts = 1.047;
    return v - BufferZeroVolts;
}

// The resonance amplifier at in(y), given a guess at y.
inline Pair Feedback(Line in, Pair y, Pair guess) {
    return CurveLookupAhead(FeedbackCurve, in, y, guess);
}

} // namespace Quarnel
