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

inline Pair Feedback(Pair v) {
    return CurveLookup(FeedbackCurve, v, Ends::Extending);
}

} // namespace Quarnel
