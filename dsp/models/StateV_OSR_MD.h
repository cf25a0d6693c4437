#pragma once

#include "dsp/models/LightModel.h"

namespace Quarnel {

// "OSR MD": the circuit of StateVariable.h, advanced explicitly. It has no coupling capacitors and passes DC.
class StateV_OSR_MD : public LightModel<StateV_OSR_MD> {
    friend LightModel;

    struct Nodes {
        Pair in;     // clipped
        Pair s1, s2; // the integrators
        Buffered low;
        Pair damped; // the sum of the two damping paths
    };

    Sample StepLow(Pair in, const Tuning& tuning);
    Sample StepHigh(Pair in, const Tuning& tuning);
    Sample Advance(Pair in, const Tuning& tuning, Pair dampingLimit);

    Nodes nodes{};
};

extern template class LightModel<StateV_OSR_MD>;

} // namespace Quarnel
