#pragma once

#include "dsp/engine/DisplayData.h"
#include "dsp/models/FilterHandler.h"

#include <complex>

namespace Quarnel {

// The frequency response of one filter stage, from the linear prototype of its circuit: one or two two-pole sections,
// or a four-pole ladder.
class StageResponse {
public:
    using Complex = std::complex<double>;

    StageResponse(const StageView& data, FilterStage stage);

    // At the present cutoff and resonance.
    Complex Current(double hertz) const;

    // The upper envelope over the cutoffs that the modulation has swept, at the highest resonance it reached.
    Complex Swept(double hertz) const;

private:
    double Feedback(double resonance) const;
    double PeakPosition(double k) const;
    Complex Evaluate(double hertz, double cutoffHz, double k) const;

    const StageView data;
    const bool isHighPass, isLadder;
    const double feedback, maxFeedback;
    const double peakRatio; // the frequency of the peak over the cutoff
};

} // namespace Quarnel
