#pragma once

#include "plugin/BusLayout.h"
#include "plugin/vst/Interface.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace Quarnel::Vst {

// The widest layout that has these channel counts once its later buses are disabled.
std::optional<BusLayout> FindLayout(int numInputs, int numOutputs);

// The speakers of an arrangement, such as "L R". Empty for one that none of our layouts is wide enough for.
juce::String SpeakerNames(Arrangement type);

SpeakerArrangement MakeArrangement(Arrangement type, int numChannels);

} // namespace Quarnel::Vst
