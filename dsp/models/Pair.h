#pragma once

#include <cstdint>
#include <emmintrin.h>

namespace Quarnel {

// The outcome of comparing two pairs, lane by lane.
struct PairMask {
    __m128d bits;

    bool All() const { return _mm_movemask_pd(bits) == 0b11; }
    bool Any() const { return _mm_movemask_pd(bits) != 0; }

    friend PairMask operator&(PairMask a, PairMask b) { return {_mm_and_pd(a.bits, b.bits)}; }
    friend PairMask operator|(PairMask a, PairMask b) { return {_mm_or_pd(a.bits, b.bits)}; }
};

// A stereo pair of doubles in one SSE2 register. A scalar converts to a pair with both lanes equal, so that signal
// code reads as algebra. Like a double, a pair is undefined until it is given a value; Pair{} is zero.
struct Pair {
    __m128d lanes;

    Pair() = default;
    Pair(__m128d both) : lanes(both) {}
    constexpr Pair(double both) : lanes{both, both} {}
    constexpr Pair(double left, double right) : lanes{left, right} {}

    double Left() const { return lanes[0]; }
    double Right() const { return lanes[1]; }

    friend Pair operator+(Pair a, Pair b) { return a.lanes + b.lanes; }
    friend Pair operator-(Pair a, Pair b) { return a.lanes - b.lanes; }
    friend Pair operator*(Pair a, Pair b) { return a.lanes * b.lanes; }
    friend Pair operator/(Pair a, Pair b) { return a.lanes / b.lanes; }
    Pair operator-() const { return -lanes; }

    Pair& operator+=(Pair b) { return *this = *this + b; }
    Pair& operator-=(Pair b) { return *this = *this - b; }
    Pair& operator*=(Pair b) { return *this = *this * b; }
    Pair& operator/=(Pair b) { return *this = *this / b; }

    friend PairMask operator<(Pair a, Pair b) { return {_mm_cmplt_pd(a.lanes, b.lanes)}; }
    friend PairMask operator<=(Pair a, Pair b) { return {_mm_cmple_pd(a.lanes, b.lanes)}; }
    friend PairMask operator>(Pair a, Pair b) { return b < a; }
    friend PairMask operator>=(Pair a, Pair b) { return b <= a; }
};

// Min and Max yield their second argument where either is NaN, so Clamp turns NaN into its lower bound.
inline Pair Min(Pair a, Pair b) {
    return _mm_min_pd(a.lanes, b.lanes);
}

inline Pair Max(Pair a, Pair b) {
    return _mm_max_pd(a.lanes, b.lanes);
}

inline Pair Clamp(Pair x, Pair low, Pair high) {
    return Min(Max(x, low), high);
}

inline Pair Clamp(Pair x, Pair limit) {
    return Clamp(x, -limit, limit);
}

inline Pair Abs(Pair x) {
    return _mm_and_pd(x.lanes, _mm_castsi128_pd(_mm_set1_epi64x(INT64_MAX)));
}

// x, negated in the lanes where the sign bit of `sign` is set.
inline Pair TimesSignOf(Pair x, Pair sign) {
    return _mm_xor_pd(x.lanes, _mm_and_pd(sign.lanes, _mm_set1_pd(-0.0)));
}

// Clamp for a limit that is seldom reached: what follows need not wait for the comparison.
inline Pair ClampSeldom(Pair x, Pair limit) {
    if ((Abs(x) <= limit).All()) [[likely]]
        return x;
    return Clamp(x, limit);
}

inline Pair Select(PairMask condition, Pair ifTrue, Pair ifFalse) {
    return _mm_or_pd(_mm_and_pd(condition.bits, ifTrue.lanes), _mm_andnot_pd(condition.bits, ifFalse.lanes));
}

// The value where the condition holds, and zero elsewhere.
inline Pair Where(PairMask condition, Pair value) {
    return _mm_and_pd(condition.bits, value.lanes);
}

// A positive number as mantissa * 2^exponent, with the mantissa from 1 up to 2.
struct SplitPair {
    Pair mantissa, exponent;

    explicit SplitPair(Pair x) {
        constexpr int ExponentBias = 1023, MantissaBits = 52;
        const __m128i mantissaMask = _mm_set1_epi64x((1LL << MantissaBits) - 1);
        const __m128i field = _mm_srli_epi64(_mm_castpd_si128(x.lanes), MantissaBits);
        mantissa = _mm_or_pd(_mm_and_pd(x.lanes, _mm_castsi128_pd(mantissaMask)), _mm_set1_pd(1));
        exponent = Pair(_mm_cvtepi32_pd(_mm_shuffle_epi32(field, _MM_SHUFFLE(2, 0, 2, 0)))) - ExponentBias;
    }
};

// A pair rounded towards zero. Both lanes must be from 0 to the largest int.
struct WholePair {
    __m128i lanes;

    explicit WholePair(Pair x) : lanes(_mm_cvttpd_epi32(x.lanes)) {}

    unsigned Left() const { return _mm_cvtsi128_si32(lanes); }
    unsigned Right() const { return _mm_cvtsi128_si32(_mm_shuffle_epi32(lanes, 1)); }
    Pair Widened() const { return _mm_cvtepi32_pd(lanes); }
};

} // namespace Quarnel
