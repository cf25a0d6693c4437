#pragma once

#include "dsp/models/LightModel.h"

namespace Quarnel {

// "MS2 MD": the circuits of SallenK_MS2.h, advanced explicitly. They have no coupling capacitors; a DC tracker keeps
// the buffers' offset out of the feedback. An instance serves as the low-pass or as the high-pass, never as both.
class SallenK_MS2_MD : public LightModel<SallenK_MS2_MD> {
    friend LightModel;

    struct Nodes {
        Pair s1, s2;     // across the capacitors
        Pair in, y1, y2; // the input and the buffers, which only the low-pass carries over
        Pair dc;         // of y2
    };

    Sample StepLow(Pair in, const Tuning& tuning);
    Sample StepHigh(Pair in, const Tuning& tuning);
    Line ResonanceControl(const Tuning& tuning, double lift) const;
    void TrackDc(Pair y2);

    Nodes nodes{};
};

extern template class LightModel<SallenK_MS2_MD>;

} // namespace Quarnel
