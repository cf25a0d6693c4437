#pragma once

#include "params/StringFixed.h"

namespace Quarnel {

// Translates between the three forms of a parameter's value: the text that users read and presets store, the plain
// value in the engine's unit, and the normalised value from 0 to 1 that hosts and widgets exchange.
// Any thread may call a converter, and none of these operations allocates.
class ConvertValue {
public:
    virtual ~ConvertValue() = default;

    // Always finite.
    virtual float TextToValue(const char* text) const = 0;

    // Fills `out` and returns it. Presets ask for the full precision.
    virtual StringFixed& ValueToText(StringFixed& out, float value, bool fullPrecision) const = 0;

    // Whatever they are given, these two stay within 0 to 1 and within the converter's limits.
    virtual float ToNormalised(float value) const = 0;
    virtual float FromNormalised(float normalised) const = 0;

    // The number of discrete values, or 0 for a continuous range.
    virtual int GetNumSteps() const { return 0; }
    virtual bool IsSwitch() const { return false; }
};

} // namespace Quarnel
