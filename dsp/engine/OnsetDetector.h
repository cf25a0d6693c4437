#pragma once

#include "dsp/models/Pair.h"
#include "dsp/models/Quad.h"

#include <cmath>
#include <numbers>

namespace Quarnel {

// Finds the onsets in two signal levels, however loud they are. Each level is measured against its own long-term peak,
// and an onset is where that share stands well above its recent course. A break of a few milliseconds ends a note, so
// that the next one is an onset however soon it follows.
//
// The level is that of the waveform, which may start a note anywhere between a zero crossing and a peak. So an onset
// fires at once, and for its first milliseconds fires again whenever the share has grown by a step: the last of them
// has the strength of the note's peak, whatever its phase.
class OnsetDetector {
public:
    void SetSampleRate(double rate) {
        const auto coefficient = [&](double hertz) { return 1 - std::exp(-2 * std::numbers::pi * hertz / rate); };
        peakFall = coefficient(0.05);
        recentFall = coefficient(2);
        smoothing = coefficient(64);
        breakSamples = BreakSeconds * rate;
        riseSamples = RiseSeconds * rate;
    }

    void Reset() { peak = recentPeak = course = quietSamples = riseLeft = firedShare = 0; }

    // Takes one sample of the levels, and tells which of the armed lanes have an onset or, early in one, a stronger
    // share.
    PairMask Step(Pair level, PairMask armed) {
        const Pair x = level + Floor;
        peak = Follow(peak, x, peakFall);
        // Silence has next to no share. Measured against itself it would be an onset, and would hide the first hit.
        share = Select(level > Floor, x * ReciprocalEstimate(Quad(peak)).Low(), Floor);
        ForgetAfterABreak();
        recentPeak = Follow(recentPeak, share, recentFall);
        course += (recentPeak - course) * smoothing;

        const PairMask rising = riseLeft > 0;
        const PairMask onset = armed & (riseLeft <= 0) & (share > LeastShare) & (share > 1.5 * course);
        const PairMask stronger = armed & rising & (share > RiseStep * firedShare);
        riseLeft = Select(onset, riseSamples, Max(riseLeft - 1, 0));
        const PairMask fired = onset | stronger;
        if (fired.Any()) {
            firedShare = Select(fired, share, firedShare);
            recentPeak = Select(fired, Max(recentPeak, share), recentPeak);
            course = Select(fired, Max(course, share), course);
        }
        return fired;
    }

    // How strong the onsets of the last step were, from 0 to 1.
    Pair Strength() const { return (Quad(share).Low() - LeastShare) * (1 / (1 - LeastShare)); }

private:
    static constexpr double Floor = 1e-6; // -120 dB
    static constexpr double LeastShare = 0.125;
    // A share below this part of the recent peak is a break. The slowest bass, a saw of 30 Hz, dips below it for 4 ms
    // in every cycle.
    static constexpr double QuietShare = 0.125;
    static constexpr double BreakSeconds = 0.010;
    // How long an onset goes on growing: a quarter of a cycle at 25 Hz. Each step is 0.8 dB, the strength's error.
    static constexpr double RiseSeconds = 0.010;
    static constexpr double RiseStep = 1.1;

    // A lane that has been quiet for a break forgets its recent course, so that the next rise stands well above it.
    void ForgetAfterABreak() {
        quietSamples = Select(share < QuietShare * recentPeak, quietSamples + 1, 0);
        const PairMask broken = quietSamples >= breakSamples;
        recentPeak = Select(broken, share, recentPeak);
        course = Select(broken, share, course);
    }

    // Rises at once and falls by the coefficient.
    static Pair Follow(Pair held, Pair x, Pair fall) {
        const Pair top = Max(x, held);
        return top + (x - top) * fall;
    }

    Pair peakFall{}, recentFall{}, smoothing{};
    double breakSamples = 0, riseSamples = 0;
    Pair peak{}, share{}, recentPeak{}, course{};
    Pair quietSamples{}, riseLeft{}; // counts of samples
    Pair firedShare{};               // the share of the last firing
};

} // namespace Quarnel
