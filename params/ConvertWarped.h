#pragma once

#include "params/ConvertFloat.h"
#include "params/PlainText.h"
#include "params/Warps.h"

#include <concepts>

namespace Quarnel {

// A converter that is linear in the warped value.
template <class WarpPolicy>
class ConvertFloatWarped : public ConvertFloat, protected WarpPolicy {
public:
    // The range text is "min, mid, max" for the exponential warps, which put mid at normalised 0.5, else "min, max".
    void SetRange(const char* rangeText, const char* unitText, int numDecimals) {
        constexpr bool HasMiddle = std::derived_from<WarpPolicy, WarpExp>;
        const auto pieces = SplitList(rangeText, 3);
        const float first = TextToValue(pieces[0].c_str());
        const float last = TextToValue(pieces[HasMiddle ? 2 : 1].c_str());
        if constexpr (HasMiddle)
            this->SetMiddle(first, TextToValue(pieces[1].c_str()), last);
        ConvertFloat::SetRange(first, last, unitText, numDecimals);
        SetSpan(this->Warp(first), this->Warp(last));
    }

    float ToNormalised(float value) const override { return ConvertFloat::ToNormalised(this->Warp(value)); }
    float FromNormalised(float normalised) const override { return Limit(Unlimited(normalised), lo, hi); }

protected:
    template <class>
    friend class ConvertFloatWarped;

    // Makes this converter normalise as the other does.
    void CopyRange(const auto& other) {
        this->offset = other.offset;
        ConvertFloat::SetRange(other.lo, other.hi, nullptr, decimals);
        SetSpan(other.min, other.max);
    }

    float Unlimited(float normalised) const { return this->Unwarp(normalised * range + min); }
};

// A range that is exponential about a chosen middle value.
class ConvertExp : public ConvertFloatWarped<WarpExp> {};

// A linear gain, shown in decibels, with unity at the middle of the travel.
class ConvertAmp : public ConvertExp {
public:
    ConvertAmp();

    float TextToValue(const char* text) const override;
    StringFixed& ValueToText(StringFixed& out, float value, bool fullPrecision) const override;
};

// A rate in hertz.
class ConvertLfoHz : public ConvertExp {
public:
    explicit ConvertLfoHz(const char* rangeText = "0 Hz, 2 Hz, 32 Hz") { SetRange(rangeText, "Hz", -4); }
};

// A time in seconds, shown in milliseconds below one second.
class ConvertEnvTime : public ConvertExp {
public:
    explicit ConvertEnvTime(const char* rangeText);
};

// A cutoff shown in hertz, whose plain value is the pitch 12 log2(offset + hertz) in semitones.
class ConvertCutoffHzToSt : public ConvertFloat {
public:
    ConvertCutoffHzToSt();

    float TextToValue(const char* text) const override;

    // Always gives four significant digits.
    StringFixed& ValueToText(StringFixed& out, float value, bool fullPrecision) const override;

    float GetOffset() const { return warp.offset; }

private:
    WarpExp warp;
};

// A multiplier from 1 to 32768.
class ConvertFloatExpPwr : public ConvertFloatWarped<WarpExpPwr> {
public:
    explicit ConvertFloatExpPwr(float exponent);
};

// The wet share of a mix, from 0 to 1. It is shown in percent, and read in percent or in decibels.
class ConvertMixEqualGain : public ConvertFloatWarped<WarpMixEqualGain> {
public:
    ConvertMixEqualGain();

    float TextToValue(const char* text) const override;
    StringFixed& ValueToText(StringFixed& out, float value, bool fullPrecision) const override;
};

} // namespace Quarnel
