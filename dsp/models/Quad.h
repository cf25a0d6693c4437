#pragma once

#include "dsp/models/Pair.h"

#include <array>

namespace Quarnel {

// Four floats in one SSE register: two stereo pairs rounded to single precision, or four neighbouring samples. A
// scalar converts to a quad with all lanes equal. Quad{} is zero.
struct Quad {
    __m128 lanes;

    Quad() = default;
    Quad(__m128 all) : lanes(all) {}
    constexpr Quad(float all) : lanes{all, all, all, all} {}
    constexpr Quad(float a, float b, float c, float d) : lanes{a, b, c, d} {}

    // The pair in the low lanes, and zeros in the high ones.
    explicit Quad(Pair low) : lanes(_mm_cvtpd_ps(low.lanes)) {}
    Quad(Pair low, Pair high) : lanes(_mm_movelh_ps(Quad(low).lanes, Quad(high).lanes)) {}

    // Neither needs an aligned address.
    static Quad Load(const float* from) { return _mm_loadu_ps(from); }
    void Store(float* to) const { _mm_storeu_ps(to, lanes); }

    Pair Low() const { return _mm_cvtps_pd(lanes); }
    Pair High() const { return _mm_cvtps_pd(_mm_movehl_ps(lanes, lanes)); }

    friend Quad operator+(Quad a, Quad b) { return a.lanes + b.lanes; }
    friend Quad operator-(Quad a, Quad b) { return a.lanes - b.lanes; }
    friend Quad operator*(Quad a, Quad b) { return a.lanes * b.lanes; }
    friend Quad operator/(Quad a, Quad b) { return a.lanes / b.lanes; }

    Quad& operator+=(Quad b) { return *this = *this + b; }
};

// NaN becomes the lower bound.
inline Quad Clamp(Quad x, float limit) {
    return _mm_min_ps(_mm_max_ps(x.lanes, _mm_set1_ps(-limit)), _mm_set1_ps(limit));
}

// For lanes within the range of an int.
inline Quad Floor(Quad x) {
    const __m128 truncated = _mm_cvtepi32_ps(_mm_cvttps_epi32(x.lanes));
    return truncated - _mm_and_ps(_mm_cmplt_ps(x.lanes, truncated), _mm_set1_ps(1));
}

// 2^n for whole numbers from -126 to 127; -127 gives zero.
inline Quad PowerOfTwo(Quad n) {
    constexpr int ExponentBias = 127, MantissaBits = 23;
    const __m128i exponent = _mm_add_epi32(_mm_cvttps_epi32(n.lanes), _mm_set1_epi32(ExponentBias));
    return _mm_castsi128_ps(_mm_slli_epi32(exponent, MantissaBits));
}

// 1 / x within 0.04 %, as the processor estimates it.
inline Quad ReciprocalEstimate(Quad x) {
    return _mm_rcp_ps(x.lanes);
}

// (a0, b0, a1, b1)
inline Quad InterleaveLow(Quad a, Quad b) {
    return _mm_unpacklo_ps(a.lanes, b.lanes);
}

// (a2, b2, a3, b3)
inline Quad InterleaveHigh(Quad a, Quad b) {
    return _mm_unpackhi_ps(a.lanes, b.lanes);
}

// (a0, a1, b0, b1)
inline Quad LowHalves(Quad a, Quad b) {
    return _mm_movelh_ps(a.lanes, b.lanes);
}

// (a2, a3, b2, b3)
inline Quad HighHalves(Quad a, Quad b) {
    return _mm_movehl_ps(b.lanes, a.lanes);
}

inline std::array<Quad, 4> Transpose(Quad a, Quad b, Quad c, Quad d) {
    const Quad ab01 = InterleaveLow(a, b), cd01 = InterleaveLow(c, d);
    const Quad ab23 = InterleaveHigh(a, b), cd23 = InterleaveHigh(c, d);
    return {LowHalves(ab01, cd01), HighHalves(ab01, cd01), LowHalves(ab23, cd23), HighHalves(ab23, cd23)};
}

} // namespace Quarnel
