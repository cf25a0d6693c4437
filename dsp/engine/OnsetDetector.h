#pragma once

#include "dsp/models/Pair.h"
#include "dsp/models/Quad.h"

#include <cmath>
#include <numbers>

namespace Quarnel {

// Finds the onsets in two signal levels, however loud they are. Each level is measured against its own long-term peak,
// and an onset is where that share stands well above its recent course.
class OnsetDetector {
public:
    void SetSampleRate(double rate) {
        const auto coefficient = [&](double hertz) { return 1 - std::exp(-2 * std::numbers::pi * hertz / rate); };
        peakFall = coefficient(0.05);
        recentFall = coefficient(2);
        smoothing = coefficient(64);
    }

    void Reset() { peak = recentPeak = course = 0; }

    // Takes one sample of the levels, and tells which of the armed lanes have an onset.
    PairMask Step(Pair level, PairMask armed) {
        const Pair x = level + Floor;
        peak = Follow(peak, x, peakFall);
        // Silence has next to no share. Measured against itself it would be an onset, and would hide the first hit.
        share = Select(level > Floor, x * ReciprocalEstimate(Quad(peak)).Low(), Floor);
        recentPeak = Follow(recentPeak, share, recentFall);
        course += (recentPeak - course) * smoothing;

        const PairMask onset = armed & (share > LeastShare) & (share > 1.5 * course);
        if (onset.Any()) {
            recentPeak = Select(onset, Max(recentPeak, share), recentPeak);
            course = Select(onset, Max(course, share), course);
        }
        return onset;
    }

    // How strong the onsets of the last step were, from 0 to 1.
    Pair Strength() const { return (Quad(share).Low() - LeastShare) * (1 / (1 - LeastShare)); }

private:
    static constexpr double Floor = 1e-6; // -120 dB
    static constexpr double LeastShare = 0.125;

    // Rises at once and falls by the coefficient.
    static Pair Follow(Pair held, Pair x, Pair fall) {
        const Pair top = Max(x, held);
        return top + (x - top) * fall;
    }

    Pair peakFall{}, recentFall{}, smoothing{};
    Pair peak{}, share{}, recentPeak{}, course{};
};

} // namespace Quarnel
