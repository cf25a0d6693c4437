#pragma once

#include "dsp/models/Pair.h"
#include "dsp/models/Quad.h"

#include <array>
#include <numbers>

namespace Quarnel {

// tan(x), within 0.12 % up to x = 1.2 and 0.6 % up to 1.54.
inline Pair TanPrewarp(Pair x) {
    const Pair xx = x * x;
    return (1.00111 - 0.075021 * xx) * x / (1 - 0.405097 * xx);
}

// sin(x) as its [5/4] Padé approximant, within 4e-6 up to a quarter turn.
inline Pair SinApprox(Pair x) {
    const Pair xx = x * x;
    return ((0.003312890812890813 * xx - 0.13383838383838384) * xx + 1) * x /
           ((0.00045093795093795094 * xx + 0.03282828282828283) * xx + 1);
}

// cos(x) as its [4/4] Padé approximant, within 3e-5 up to a quarter turn.
inline Pair CosApprox(Pair x) {
    const Pair xx = x * x;
    return ((0.020701058201058203 * xx - 0.45634920634920634) * xx + 1) /
           ((0.0008597883597883598 * xx + 0.04365079365079365) * xx + 1);
}

// 1 / sqrt(1 + x), within 0.1 % for x from 0 to 1.
inline Pair InverseRootApprox(Pair x) {
    return ((-0.08373159915208817 * x + 0.27518799901008606) * (x * x) - 0.4843499958515167 * x) + 1;
}

// 1 + c1 u + c2 u^2 + c3 u^3, the numerator or denominator of a single-precision rational.
inline Quad UnitCubic(Quad u, float c1, float c2, float c3) {
    const Quad uu = u * u;
    return (c2 * uu + c3 * u * uu) + (c1 * u + 1);
}

// An odd function f at some z: its value, and the slope f(z) / z of its chord through the origin.
struct Chord {
    Pair value, ratio;
};

inline constexpr float TanhLimit = 8;

// tanh(z) / z, within 1e-4, of an argument held within TanhLimit.
inline Quad TanhRatio(Quad z) {
    const Quad zz = Min(z * z, TanhLimit * TanhLimit);
    return UnitCubic(zz, 0.122121f, 0.00220932f, 3.68536e-6f) / UnitCubic(zz, 0.455392f, 0.0207232f, 0.00013586f);
}

// tanh in single precision, of an argument held within TanhLimit.
inline Chord Tanh(Pair z) {
    const Quad single(z), ratio = TanhRatio(single);
    return {(Clamp(single, TanhLimit) * ratio).Low(), ratio.Low()};
}

// Two arguments for the price of one.
inline std::array<Chord, 2> Tanh(Pair z1, Pair z2) {
    const Quad both(z1, z2), ratio = TanhRatio(both), value = Clamp(both, TanhLimit) * ratio;
    return {{{value.Low(), ratio.Low()}, {value.High(), ratio.High()}}};
}

// sinh of two arguments in single precision, within 0.4 % up to 5.
inline std::array<Chord, 2> Sinh(Pair z1, Pair z2) {
    const Quad z(z1, z2), zz = z * z;
    const Quad denominator = 0.000159933f * (zz * zz) + (-0.0206061f * zz + 1);
    const Quad ratio = UnitCubic(zz, 0.146061f, 0.00505892f, 5.3351e-05f) / denominator, value = z * ratio;
    return {{{value.Low(), ratio.Low()}, {value.High(), ratio.High()}}};
}

// ln(x) for positive x, within 1e-15 of the larger of its value and 1. The C library's takes one lane at a time, and on
// Windows the x87 unit.
inline Pair Log(Pair x) {
    // The mantissa over sqrt(2) is (1 + s) / (1 - s) with |s| < 0.172, and its logarithm 2 (s + s^3 / 3 + s^5 / 5 ...).
    const SplitPair split(x);
    const Pair s = (split.mantissa - std::numbers::sqrt2) / (split.mantissa + std::numbers::sqrt2);
    const Pair s2 = s * s, s4 = s2 * s2, s8 = s4 * s4;
    const Pair lower = (2.0 / 1 + 2.0 / 3 * s2) + (2.0 / 5 + 2.0 / 7 * s2) * s4;
    const Pair upper = (2.0 / 9 + 2.0 / 11 * s2) + (2.0 / 13 + 2.0 / 15 * s2) * s4 + 2.0 / 17 * s8;
    return (split.exponent + 0.5) * std::numbers::ln2 + s * (lower + upper * s8);
}

inline constexpr double Log2OfE = 1.4426950408889634;

// 2^x of two pairs in single precision, within 3e-7 of its value. The exponents are held within +-127.
inline std::array<Pair, 2> FastExp2(Pair x1, Pair x2) {
    x1 = Clamp(x1, 127);
    x2 = Clamp(x2, 127);
    const Octaves whole1(x1), whole2(x2);
    const Quad f(x1 - whole1.Get(), x2 - whole2.Get()), ff = f * f;
    const Quad upper = (f * 2.1613676e-05f + 0.00014362646f) * ff + (f * 0.0013413205f + 0.009615255f);
    const Quad lower = (f * 0.055504497f + 0.2402265f) * ff + (f * 0.6931472f + 1);
    const Quad power = (upper * (ff * ff) + lower) * PowersOfTwo(whole1, whole2);
    return {power.Low(), power.High()};
}

inline Pair FastExp2(Pair x) {
    return FastExp2(x, x)[0];
}

// Replaces every exponent in two buffers by its power.
inline void FastExp2InPlace(Pair* first, Pair* second, int count) {
    for (int i = 0; i < count; ++i) {
        const auto [y1, y2] = FastExp2(first[i], second[i]);
        first[i] = y1;
        second[i] = y2;
    }
}

inline std::array<Pair, 4> FastExp2x4(Pair x1, Pair x2, Pair x3, Pair x4) {
    const auto [y1, y2] = FastExp2(x1, x2);
    const auto [y3, y4] = FastExp2(x3, x4);
    return {y1, y2, y3, y4};
}

} // namespace Quarnel
