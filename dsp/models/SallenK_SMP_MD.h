#pragma once

#include "dsp/models/LightModel.h"

namespace Quarnel {

// "SMP MD": the circuits of SallenK_SMP.h, advanced explicitly and without coupling capacitors. Both stages step at
// once, from the voltages of the last sample. An instance serves as the low-pass or as the high-pass, never as both.
class SallenK_SMP_MD : public LightModel<SallenK_SMP_MD> {
    friend LightModel;

    static constexpr double Detune = 1.005586;

    struct Nodes {
        Pair s1, s2; // across the capacitors
        Pair y1;     // the first buffer
        Pair in, y2; // the input and the second buffer, which only the low-pass carries over
    };

    Sample StepLow(Pair in, const Tuning& tuning);
    Sample StepHigh(Pair in, const Tuning& tuning);
    void StepFirstStage(Pair otaIn, const Transconductor& ota);

    Nodes nodes{};
};

extern template class LightModel<SallenK_SMP_MD>;

} // namespace Quarnel
