// What holds for every circuit, in both stages, with two poles and with four.

#include "tests/dsp/models/CircuitRig.h"
#include "tests/support/Allocations.h"

#include <gtest/gtest.h>

#include <array>
#include <complex>
#include <numbers>
#include <random>

namespace Quarnel::Test {
namespace {

using std::numbers::pi;

// The helpers below and the reference tones assume this rate and cutoff, at which a period of the
// cutoff is 48 samples.
constexpr double Rate = 48000;
constexpr double Cutoff = 1000;

std::vector<Response> AllResponses() {
    std::vector<Response> all;
    for (int circuit = 0; circuit < CircuitTypeCount; ++circuit)
        for (const FilterStage stage : {FilterStage::LowPass, FilterStage::HighPass})
            for (const int poles : {2, 4})
                all.push_back({static_cast<CircuitType>(circuit), stage, poles});
    return all;
}

class EveryResponse : public testing::TestWithParam<Response> {};

// GoogleTest needs a distinct name of letters, digits and underscores for each parameter, which
// Name gives, such as OsrHdLow4.
INSTANTIATE_TEST_SUITE_P(, EveryResponse, testing::ValuesIn(AllResponses()),
                         [](const auto& info) { return info.param.Name(); });

// The gain of the ideal circuit after the bilinear transform, for a resonance below 1.
double IdealGain(Response response, double hertz, double resonance) {
    // Both tangents are the bilinear transform's warping, so s is exactly i at the cutoff. The
    // high-pass is the low-pass mirrored about that point.
    std::complex<double> s(0, std::tan(pi * hertz / Rate) / std::tan(pi * Cutoff / Rate));
    if (!response.IsLowPass())
        s = 1.0 / s;
    // The feedback goes round four poles even when the output is taken after two, hence the fixed
    // -4. The factor 1 + k restores unit gain in the passband, where s = 0 leaves 1 / (1 + k).
    // With two poles, a resonance of 0.5 becomes 2 / 5.5 = 0.364, so k is 1.45.
    if (response.IsCascade()) {
        const double k = 4 * (response.poles == 4 ? resonance : 4 * resonance / (7 - 3 * resonance));
        return std::abs((1 + k) * std::pow(1.0 + s, -response.poles) / (1.0 + k * std::pow(1.0 + s, -4)));
    }
    // A resonance of 0.5 gives r = 0.8, so the dampings are 0.4 and 1.2. At a resonance of 1 the
    // first one reaches 0, and the section no longer decays.
    const double r = 4 * resonance / (3 * resonance + 1);
    const auto section = [s](double damping) { return 1 / std::abs(s * s + damping * s + 1.0); };
    return section(2 - 2 * r) * (response.poles == 4 ? section(2 - r) : 1);
}

// Correlates the second window of the output with a complex tone at the input's frequency; the
// first window lets the start die away. A sine of amplitude A sums to A * Window / 2 in magnitude,
// which the last line undoes before it divides by the input's amplitude.
double MeasuredGain(Response response, double hertz, double resonance) {
    constexpr double Amplitude = 0.01;
    // Over whole periods, an offset and the harmonics cancel out of the sum. The window holds 6
    // periods at 300 Hz and 50 at 2500 Hz.
    constexpr int Window = 960; // whole periods of every multiple of 50 Hz
    const double step = 2 * pi * hertz / Rate;
    const auto out = CircuitRig(response, Rate, Cutoff, resonance).Run(2 * Window, [&](int i) {
        return Feed{Amplitude * std::sin(step * i), Cutoff, resonance};
    });
    std::complex<double> sum;
    for (int i = Window; i < 2 * Window; ++i)
        sum += out[i].Left() * std::polar(1.0, step * i);
    return std::abs(sum) * 2 / Window / Amplitude;
}

// From the first to the last upward crossing of the mean.
double FrequencyOf(std::span<const Pair> signal) {
    double mean = 0;
    for (const Pair sample : signal)
        mean += sample.Left() / static_cast<double>(signal.size());
    std::vector<double> crossings;
    // The crossing is interpolated between the two samples: a = -1 and b = 3 at i = 10 give 10 - 3
    // / 4 = 9.25. As a is below 0 and b is not, b - a cannot be 0.
    for (std::size_t i = 1; i < signal.size(); ++i)
        if (const double a = signal[i - 1].Left() - mean, b = signal[i].Left() - mean; a < 0 && b >= 0)
            crossings.push_back(static_cast<double>(i) - b / (b - a));
    // Fewer than two crossings make no period, so silence reads as 0 Hz; n crossings span n - 1
    // periods.
    return crossings.size() < 2 ? 0
                                : Rate * static_cast<double>(crossings.size() - 1) / (crossings.back() - crossings[0]);
}

// Peak to peak, halved.
double AmplitudeOf(std::span<const Pair> signal) {
    // The signal must not be empty, as minmax has no answer then.
    const auto [low, high] = std::ranges::minmax(signal, {}, &Pair::Left);
    return (high.Left() - low.Left()) / 2;
}

// The last 50 ms of the quarter of a second that follows a click.
std::vector<Pair> TailOfClick(Response response, double resonance) {
    const auto out = CircuitRig(response, Rate, Cutoff, resonance).Run(12000, [&](int i) {
        return Feed{i < 8 ? 0.25 : 0, Cutoff, resonance};
    });
    return {out.end() - 2400, out.end()};
}

// Loud, resonant and moving, the same in both channels: the cutoff climbs by 20 Hz a sample, from
// 300 Hz to 10280 Hz at sample 499.
Feed DrivenSweep(int i) {
    return {std::sin(0.05 * i), 300.0 + 20 * i, 0.8};
}

TEST_P(EveryResponse, FollowsTheIdealFilterAtSmallSignals) {
    for (const double resonance : {0.0, 0.5})
        for (const double hertz : {300, 1000, 2500}) {
            const double ratio = MeasuredGain(GetParam(), hertz, resonance) / IdealGain(GetParam(), hertz, resonance);
            EXPECT_NEAR(20 * std::log10(ratio), 0, 1.5) << hertz << " Hz at a resonance of " << resonance;
        }
}

TEST_P(EveryResponse, OscillatesNearTheCutoffOnlyAboveFullResonance) {
    EXPECT_LT(AmplitudeOf(TailOfClick(GetParam(), 0.85)), 1e-3);

    const auto tail = TailOfClick(GetParam(), 1.1);
    EXPECT_NEAR(FrequencyOf(tail), Cutoff, 0.07 * Cutoff);
    EXPECT_GT(AmplitudeOf(tail), 0.05);
    EXPECT_LT(AmplitudeOf(tail), 0.5);
}

// The explicit circuits are only put near their operating point, 12 mV off. Unsettled, a circuit is a volt or more off.
TEST_P(EveryResponse, StartsQuietlyOnceSettled) {
    // Relies on the order of CircuitType, in which the explicit circuits come first and OsrMd is
    // the last of them.
    const double allowed = GetParam().circuit <= CircuitType::OsrMd ? 0.02 : 1e-4;
    for (const double cutoff : {30, 1000, 15000}) {
        CircuitRig rig(GetParam(), Rate, Cutoff, 0);
        // A loud sweep leaves the circuit far from rest, which Settle then has to put right for a
        // new cutoff.
        rig.Run(100, DrivenSweep);
        rig.Settle(cutoff, 0.7);
        const auto silence = [&](int) { return Feed{0, cutoff, 0.7}; };
        EXPECT_LT(PeakOf(rig.Run(1000, silence)), allowed) << cutoff << " Hz";
        // Process now takes the other path without another Settle, so settling has to prepare
        // both.
        rig.fourPole = !rig.fourPole;
        EXPECT_LT(PeakOf(rig.Run(1000, silence)), 0.02) << cutoff << " Hz, with the other number of poles";
    }
}

// The left channel's cutoff jumps at random while the right one's sweeps, on noise and on a square at +24 dBFS.
TEST_P(EveryResponse, StaysBoundedWhateverItIsGiven) {
    constexpr double Loudest = 16;
    std::mt19937 random;
    const auto uniform = [&] { return static_cast<double>(random()) / random.max(); };
    for (const double rate : {44100, 352800, 2822400})
        for (const double resonance : {0.0, 1.25}) {
            // Stays below half the rate: 21000 Hz at 44100, and 25000 Hz at the two higher rates.
            const double highest = std::min(25000.0, rate / 2.1);
            double jump = 0;
            const auto out = CircuitRig(GetParam(), rate, Cutoff, 0).Run(3000, [&](int i) {
                // Held outside the lambda, because a jump lasts for 37 samples; this works as Run
                // asks for the samples in order, once each.
                jump = i % 37 == 0 ? uniform() : jump;
                const double in = Loudest * (i < 1500 ? 2 * uniform() - 1 : i / 100 % 2 * 2 - 1);
                // A share of 0 gives 2 Hz. Because of the 1.2, the shares from 5/6 upwards all
                // give the highest cutoff, so the extreme is dwelt on.
                const auto hertz = [&](double share) { return 2 * std::pow(highest / 2, std::min(1.2 * share, 1.0)); };
                return Feed{in, {hertz(jump), hertz(std::abs(i % 1000 / 500.0 - 1))}, resonance};
            });
            // PeakOf turns a NaN into infinity, so this catches that too.
            EXPECT_LT(PeakOf(out), 8) << rate << " Hz at a resonance of " << resonance;
        }
}

// Only the number of passes is shared, so a channel's neighbour can move it by no more than the solver's tolerance.
TEST_P(EveryResponse, KeepsItsChannelsApart) {
    const auto alone = CircuitRig(GetParam(), Rate, Cutoff, 0).Run(500, DrivenSweep);
    const auto beside = CircuitRig(GetParam(), Rate, Cutoff, 0).Run(500, [](int i) {
        const Feed feed = DrivenSweep(i);
        // The right channel is fed as before, while the left one gets a ramp up to 4.9, a fixed
        // cutoff and less resonance.
        return Feed{{i % 50 * 0.1, feed.in.Right()}, {5000, feed.cutoff.Right()}, {0.2, feed.resonance.Right()}};
    });
    for (std::size_t i = 0; i < alone.size(); ++i) {
        ASSERT_EQ(alone[i].Left(), alone[i].Right()) << i;
        ASSERT_NEAR(beside[i].Right(), alone[i].Right(), 5e-3) << i;
    }
}

TEST_P(EveryResponse, GivesTheSameInPlaceAndInAnyBlocksWithoutAllocating) {
    constexpr int Count = 120;
    const auto whole = CircuitRig(GetParam(), Rate, Cutoff, 0).Run(Count, DrivenSweep);

    std::array<Pair, Count> signal, cutoff, resonance;
    for (int i = 0; i < Count; ++i) {
        const Feed feed = DrivenSweep(i);
        signal[i] = feed.in;
        cutoff[i] = feed.cutoff;
        resonance[i] = feed.resonance;
    }
    // Built at another rate, so that SetSampleRate has a real change to make while allocations are
    // counted.
    CircuitRig rig(GetParam(), 96000, Cutoff, 0);
    const int allocations = CountAllocations([&] {
        rig.handler->SetSampleRate(Rate);
        rig.Settle(Cutoff, 0);
        // Blocks of 0, 1, 2 and so on up to 15 samples, which add up to just 120. Another Count
        // has to be such a sum too, or the last block would run past the arrays.
        for (int at = 0, size = 0; at < Count; at += size++)
            rig.Process(&signal[at], &signal[at], &cutoff[at], &resonance[at], size);
    });
    EXPECT_EQ(allocations, 0);
    for (int i = 0; i < Count; ++i)
        ASSERT_EQ(signal[i].Left(), whole[i].Left()) << i;
}

TEST_P(EveryResponse, ReportsEachChannelsOverloadOnce) {
    CircuitRig rig(GetParam(), Rate, Cutoff, 0);
    rig.Run(200, [](int i) { return Feed{Pair(0.01, 8) * (i / 50 % 2 * 2 - 1), Cutoff, 0.5}; });
    // Taking the level clears it, so both channels are read from one copy, and the next call has
    // to find nothing.
    const Pair level = rig.handler->TakeLevel();
    EXPECT_LT(level.Left(), 0.5);
    EXPECT_GT(level.Right(), 0.9);
    EXPECT_EQ(rig.handler->TakeLevel().Right(), 0);
}

TEST_P(EveryResponse, ForgetsEverythingOnReset) {
    // The two differ in cutoff, resonance and past, so equal output after Reset shows that nothing
    // of these is left.
    CircuitRig used(GetParam(), Rate, Cutoff, 0.5), fresh(GetParam(), Rate, 50, 0);
    used.Run(100, DrivenSweep);
    used.handler->Reset();
    fresh.handler->Reset();
    EXPECT_EQ(used.handler->TakeLevel().Left(), 0);
    EXPECT_EQ(used.Run(20, DrivenSweep).back().Left(), fresh.Run(20, DrivenSweep).back().Left());
}

// The tones come from the scalar rendering of the circuits (scripts/reference).
TEST(SelfOscillation, HasEachCircuitsOwnPitchAndLevel) {
    struct Tone {
        CircuitType circuit;
        double hertz, peak;
    };
    // clang-format off
    constexpr Tone Tones[] = {
        {CircuitType::Ms2Md,  947, 0.37},
        {CircuitType::SmpMd,  961, 0.35},
        {CircuitType::OsrMd, 1000, 0.14},
        {CircuitType::Ms1Hd, 1002, 0.30},
        {CircuitType::Ms2Hd,  949, 0.34},
        {CircuitType::SmpHd,  956, 0.33},
        {CircuitType::OsrHd,  996, 0.14},
        {CircuitType::JprHd,  974, 0.23},
        {CircuitType::ShrHd,  995, 0.36},
        {CircuitType::PrdHd,  940, 0.21},
    };
    // clang-format on
    for (const Tone& tone : Tones) {
        const Response response{tone.circuit, FilterStage::LowPass, 2};
        const auto tail = TailOfClick(response, 1.1);
        EXPECT_NEAR(FrequencyOf(tail), tone.hertz, 1.5) << response;
        // Measured from zero, so an offset counts here, unlike in AmplitudeOf.
        EXPECT_NEAR(PeakOf(tail), tone.peak, 0.01) << response;
    }
}

TEST(StateVariableHighPass, DoesNotLatchAtHalfTheRate) {
    std::mt19937 random;
    std::uniform_real_distribution noise(-0.25, 0.25);
    for (const double cutoff : {14000, 17000, 20000})
        for (const double resonance : {0.3, 0.6, 0.85}) {
            CircuitRig rig({CircuitType::OsrMd, FilterStage::HighPass, 2}, Rate, cutoff, resonance);
            // Noise for 4000 samples, then as much silence. By the last 100 samples the filter
            // must have died away, where a latched one would still sound.
            const auto out = rig.Run(8000, [&](int i) {
                return Feed{i < 4000 ? noise(random) : 0, cutoff, resonance};
            });
            EXPECT_LT(PeakOf(std::span(out).last(100)), 1e-3) << cutoff << " Hz at a resonance of " << resonance;
        }
}

TEST(LadderHighPass, DoesNotBurstWhenItsCutoffJumps) {
    std::mt19937 random;
    std::uniform_real_distribution noise(-0.25, 0.25);
    const auto out =
        CircuitRig({CircuitType::PrdHd, FilterStage::HighPass, 4}, Rate, Cutoff, 0.9).Run(8000, [&](int i) {
            // Jumps between 20 Hz and 22 kHz every 50 samples, about a millisecond, with the
            // resonance a little short of oscillation.
            return Feed{noise(random), i / 50 % 2 ? 22000.0 : 20.0, 0.9};
        });
    EXPECT_LT(PeakOf(out), 4);
}

} // namespace
} // namespace Quarnel::Test
