#include "params/ConvertFloat.h"

#include "params/NumberText.h"
#include "params/PlainText.h"

#include <algorithm>
#include <cmath>

namespace Quarnel {

ConvertFloat::ConvertFloat(const char* rangeText, const char* unitText, int numDecimals) {
    SetRange(rangeText, unitText, numDecimals);
}

void ConvertFloat::SetRange(const char* rangeText, const char* unitText, int numDecimals) {
    const auto ends = SplitList(rangeText, 2);
    SetRange(TextToValue(ends[0].c_str()), TextToValue(ends[1].c_str()), unitText, numDecimals);
}

void ConvertFloat::SetRange(float minimum, float maximum, const char* unitText, int numDecimals) {
    SetSpan(minimum, maximum);
    lo = std::min(minimum, maximum);
    hi = std::max(minimum, maximum);
    unit.Assign(unitText);
    decimals = numDecimals;
}

void ConvertFloat::SetSpan(float minimum, float maximum) {
    min = minimum;
    max = maximum;
    range = max - min;
    invRange = 1 / range;
}

float ConvertFloat::ReadScaled(const char* text) const {
    const auto head = ViewOf(text).substr(0, StringFixed::MaxLength);
    double factor = 1;
    if (kilo && ContainsIgnoringCase(head, "k"))
        factor = 1000;
    if (milli && ContainsIgnoringCase(head, "m"))
        factor = 0.001;
    return static_cast<float>(TextToNumber(ViewOf(text)) * factor);
}

float ConvertFloat::KeepFinite(float value) const {
    return std::isfinite(value) ? value : Limit(value, lo, hi);
}

float ConvertFloat::TextToValue(const char* text) const {
    return KeepFinite(ReadScaled(text));
}

StringFixed& ConvertFloat::ValueToText(StringFixed& out, float value, bool fullPrecision) const {
    const char* prefix = "";
    if (kilo && value >= 1000) {
        prefix = "k";
        value = static_cast<float>(value * 0.001);
    }
    if (milli && value < 0.9999) {
        prefix = "m";
        value *= 1000;
    }
    out.SetFloat(value, GetDecimals(fullPrecision));
    out.Append(" ");
    out.Append(prefix);
    out.Append(unit.GetChars());
    return out;
}

float ConvertFloat::ToNormalised(float value) const {
    return Limit((value - min) * invRange, 0.0f, 1.0f);
}

float ConvertFloat::FromNormalised(float normalised) const {
    return Limit(normalised * range + min, lo, hi);
}

ConvertFloatSnapMiddle::ConvertFloatSnapMiddle(const char* rangeText, const char* unitText, int numDecimals) {
    const auto pieces = SplitList(rangeText, 4);
    const auto piece = [&](int i) { return ReadScaled(pieces[i].c_str()); };
    SetRange(piece(0), piece(2), unitText, numDecimals);
    mid = piece(1);
    midNorm = (mid - min) / range;
    zone = range * piece(3) * 0.005f;

    // The travel covers the range and the stretch together.
    range += 2 * zone;
    invRange = 1 / range;
    lowEdge = mid - range * 0.0001f;
    highEdge = mid + range * 0.0001f;
}

float ConvertFloatSnapMiddle::ToNormalised(float value) const {
    if (value < lowEdge)
        return ConvertFloat::ToNormalised(value);
    return Limit(value > highEdge ? (value - min + 2 * zone) * invRange : midNorm, 0.0f, 1.0f);
}

float ConvertFloatSnapMiddle::FromNormalised(float normalised) const {
    const float travel = normalised * range + min - zone;
    return Limit(travel < mid ? std::min(travel + zone, mid) : std::max(travel - zone, mid), lo, hi);
}

} // namespace Quarnel
