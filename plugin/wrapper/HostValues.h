#pragma once

#include "plugin/HostProcessor.h"

#include <algorithm>
#include <cmath>

// Hosts send values that the processor should never see.
namespace Quarnel {

inline bool IsUsableSampleRate(double hertz) {
    return hertz >= 1 && hertz <= 1e7;
}

inline float ToNormalisedRange(double value) {
    return std::isnan(value) ? 0 : static_cast<float>(std::clamp(value, 0.0, 1.0));
}

inline void SetParameterFromHost(HostProcessor& processor, int index, double value) {
    if (!std::isnan(value))
        processor.setParameter(index, ToNormalisedRange(value));
}

} // namespace Quarnel
