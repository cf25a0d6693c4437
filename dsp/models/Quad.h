#pragma once

#include "dsp/models/Pair.h"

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

// Yields b where either is NaN.
inline Quad Min(Quad a, Quad b) {
    return _mm_min_ps(a.lanes, b.lanes);
}

// NaN becomes the lower bound.
inline Quad Clamp(Quad x, float limit) {
    return _mm_min_ps(_mm_max_ps(x.lanes, _mm_set1_ps(-limit)), _mm_set1_ps(limit));
}

// A whole number from -127 to 127 in each lane, held where it serves both as a double and as a float's exponent.
class Octaves {
public:
    // Rounds down. The hair less than a half keeps whole numbers from being ties.
    explicit Octaves(Pair x) : shifted(x - (0.5 - 0x1p-30) + Shift) {}

    Pair Get() const { return shifted - Shift; }

    // 2^n for the lanes of both; -127 gives zero.
    friend Quad PowersOfTwo(Octaves low, Octaves high) {
        constexpr int MantissaBits = 23;
        const __m128 exponents = _mm_shuffle_ps(_mm_castpd_ps(low.shifted.lanes), _mm_castpd_ps(high.shifted.lanes),
                                                _MM_SHUFFLE(2, 0, 2, 0));
        return _mm_castsi128_ps(_mm_slli_epi32(_mm_castps_si128(exponents), MantissaBits));
    }

private:
    // A double this large has no fraction, so its last bits are the number plus a float's exponent bias.
    static constexpr double Shift = 0x1.8p52 + 127;

    Pair shifted;
};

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

} // namespace Quarnel
