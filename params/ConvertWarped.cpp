#include "params/ConvertWarped.h"

#include "params/NumberText.h"

#include <cmath>

namespace Quarnel {
namespace {

constexpr const char* MinusInfinity = "-oo";
constexpr float SilenceDb = -144;

float ReadDecibels(std::string_view text) {
    return ContainsIgnoringCase(text, MinusInfinity) ? 0 : static_cast<float>(std::pow(10, TextToNumber(text) * 0.05));
}

} // namespace

ConvertAmp::ConvertAmp() {
    SetRange("-oo dB, 0 dB, 24 dB", "dB", 1);
}

float ConvertAmp::TextToValue(const char* text) const {
    return KeepFinite(ReadDecibels(ViewOf(text)));
}

StringFixed& ConvertAmp::ValueToText(StringFixed& out, float value, bool fullPrecision) const {
    const float decibels = value > 0 ? std::log10(value) * 20 : SilenceDb;
    if (decibels > SilenceDb)
        out.SetFloat(decibels, GetDecimals(fullPrecision));
    else
        out.Assign(MinusInfinity);
    out.Append(unit.GetChars());
    return out;
}

ConvertEnvTime::ConvertEnvTime(const char* rangeText) {
    milli = true;
    SetRange(rangeText, "S", 2);
}

ConvertCutoffHzToSt::ConvertCutoffHzToSt() {
    kilo = true;
    warp.SetMiddle(0, 800, 20000);
    SetRange("0 Hz, 20 kHz", "Hz", -4);
}

float ConvertCutoffHzToSt::TextToValue(const char* text) const {
    return KeepFinite(warp.Warp(ReadScaled(text)) * 12);
}

StringFixed& ConvertCutoffHzToSt::ValueToText(StringFixed& out, float value, bool) const {
    return ConvertFloat::ValueToText(out, warp.Unwarp(value * (1.0f / 12)), false);
}

ConvertFloatExpPwr::ConvertFloatExpPwr(float exponent) {
    power = exponent;
    invPower = 1 / exponent;
    milli = kilo = true;
    SetRange("1 x, 32768 x", "x", -5);
}

ConvertMixEqualGain::ConvertMixEqualGain() {
    SetRange("-oo dB, 0 dB", nullptr, 0);
}

float ConvertMixEqualGain::TextToValue(const char* text) const {
    const auto whole = ViewOf(text);
    const auto number = UpToIgnoringCase(whole, "dB");
    if (!number.empty() && number.size() < whole.size())
        return KeepFinite(ReadDecibels(number));
    return static_cast<float>(Limit(TextToNumber(whole) * 0.01, 0.0, 1.0));
}

StringFixed& ConvertMixEqualGain::ValueToText(StringFixed& out, float value, bool fullPrecision) const {
    out.SetFloat(Limit(value * 100, 0.0f, 100.0f), GetDecimals(fullPrecision));
    out.Append(" %");
    return out;
}

} // namespace Quarnel
