#pragma once

#include "params/ConvertValue.h"

namespace Quarnel {

// Like std::clamp, but NaN becomes the lower limit.
template <class T>
constexpr T Limit(T x, T low, T high) {
    return x > low ? (x < high ? x : high) : low;
}

// The linear converter, which all the others extend. Until it is given a range it spans 0 to 1.
class ConvertFloat : public ConvertValue {
public:
    ConvertFloat() = default;
    ConvertFloat(const char* rangeText, const char* unitText, int numDecimals);

    // The range text is "min, max". Negative decimals ask for significant digits; a null unit keeps the present one.
    void SetRange(const char* rangeText, const char* unitText, int numDecimals);
    void SetRange(float minimum, float maximum, const char* unitText, int numDecimals);

    float TextToValue(const char* text) const override;
    StringFixed& ValueToText(StringFixed& out, float value, bool fullPrecision) const override;
    float ToNormalised(float value) const override;
    float FromNormalised(float normalised) const override;

    float GetMin() const { return min; }
    float GetInvRange() const { return invRange; }

protected:
    // Sets what normalised 0 and 1 stand for, and leaves the limits alone.
    void SetSpan(float minimum, float maximum);

    // The text's number, scaled by the prefixes that this converter allows.
    float ReadScaled(const char* text) const;

    // Replaces an infinite value with the limit on its side.
    float KeepFinite(float value) const;

    int GetDecimals(bool fullPrecision) const { return fullPrecision ? 8 : decimals; }

    float min = 0, max = 1; // the values at normalised 0 and 1, after the warp if there is one
    float lo = 0, hi = 1;   // the limits of plain values
    float range = 1, invRange = 1;
    int decimals = 0;
    bool milli = false, kilo = false; // whether texts may carry the prefixes "m" and "k"
    StringFixed unit;
};

// A linear converter whose knob rests at the middle value for a stretch of its travel.
class ConvertFloatSnapMiddle : public ConvertFloat {
public:
    // The range text is "min, mid, max, snap", where snap is the length of that stretch in percent of the range.
    ConvertFloatSnapMiddle(const char* rangeText, const char* unitText, int numDecimals);

    float ToNormalised(float value) const override;
    float FromNormalised(float normalised) const override;

private:
    float zone;              // half the stretch, in plain units
    float lowEdge, highEdge; // the plain values between these count as the middle
    float mid, midNorm;
};

} // namespace Quarnel
