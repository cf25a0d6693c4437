/*
 * Checks the Oversampler on its own and around a filter engine: its delay, its factors, the
 * quality of its filters, and what it remembers when settings change. Rig prepares it before
 * setting the factors, which are given as exponents of two, and Run sends a signal up and down
 * again block by block. Many tests use an impulse, because its position shows the delay and
 * anything left of it in later silence shows state that was kept. The filters are judged by
 * measuring single frequencies.
 */
#include "dsp/engine/Oversampler.h"

#include "tests/dsp/engine/EngineRig.h"
#include "tests/support/Allocations.h"
#include "tests/support/Spectrum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

namespace Quarnel::Test {
namespace {

using Mode = Oversampler::Mode;
using Signal = std::vector<float>;

// The largest block the Rig is prepared for; `block` in Run must not exceed it.
constexpr int MaxBlock = 279;

// Realtime and offline each have their own exponent, so 3 stands for a factor of 8.
struct Rig : Oversampler {
    Rig(int realtime, int offline, Mode mode = Mode::Realtime, double rate = 48000) {
        Prepare(rate, MaxBlock);
        SetFactors(mode, realtime, offline);
    }

    explicit Rig(int exponent) : Rig(exponent, exponent) {}

    // Up, through the work at the high rate, and down again.
    Signal Run(Signal signal, int block = 64, bool bypass = false,
               const std::function<void(float*, int)>& process = nullptr) {
        // Upsample1 gets the address of the pointer and redirects it to the samples at the high
        // rate, where `process` works in place on n * factor of them. Downsample1 then writes the
        // result back over the input.
        for (int i = 0; i < std::ssize(signal); i += block) {
            const int n = std::min(block, static_cast<int>(signal.size()) - i);
            float* channel = &signal[i];
            Upsample1(&channel, n, bypass);
            if (process)
                process(channel, n * GetFactor());
            Downsample1(&signal[i], n, bypass);
        }
        return signal;
    }

    // Returns what `process` sees, which is the signal's length times the factor, and drops the
    // signal that comes down again.
    Signal Up(const Signal& signal) {
        Signal high;
        Run(signal, 64, false, [&](float* samples, int n) { high.insert(high.end(), samples, samples + n); });
        return high;
    }
};

Signal Impulse(int at, int length = 600) {
    Signal signal(length);
    signal[at] = 1;
    return signal;
}

// Symmetry around the peak means that all frequencies are delayed alike. The block lengths 51, 52
// and 53 lie around the delay itself, and the result must be the same to the last bit for all of
// them.
TEST(Oversampler, AnImpulseIsCentred52SamplesLateAtEveryFactorAndBlockLength) {
    constexpr int At = 250;
    for (int exponent = 1; exponent <= 6; ++exponent) {
        SCOPED_TRACE(exponent);
        const Signal out = Rig(exponent).Run(Impulse(At));
        EXPECT_EQ(std::ranges::max_element(out) - out.begin(), At + 52);
        for (int i = 1; i < 60; ++i)
            EXPECT_NEAR(out[At + 52 - i], out[At + 52 + i], 1e-6);
        for (const int block : {1, 3, 17, 51, 52, 53, MaxBlock})
            EXPECT_EQ(Rig(exponent).Run(Impulse(At), block), out) << block;
    }
}

// The first case runs at a factor of 1 but keeps the 52 samples of delay, because the offline
// exponent is not 0. A bypass keeps them too. Only when both exponents are 0 is there no delay,
// and the signal comes out as it went in.
TEST(Oversampler, WithoutActiveStagesItIsAPlainDelayOrACopy) {
    for (const int block : {1, 17, 52, 53, MaxBlock}) {
        EXPECT_EQ(Rig(0, 2).Run(Impulse(250), block), Impulse(302));
        EXPECT_EQ(Rig(3).Run(Impulse(250), block, true), Impulse(302));
        EXPECT_EQ(Rig(0).Run(Impulse(250), block), Impulse(250));
    }
}

// A higher host rate takes steps off both exponents: one at 72001 and 96000 Hz, two at 192000 Hz.
// There 2 and 3 become 0 and 1, so realtime runs at a factor of 1 and still reports the delay that
// offline needs. At 72001 Hz both exponents fall to 0 and the delay goes with them.
TEST(Oversampler, TheFactorFollowsTheModeAndFallsWithTheHostRate) {
    // clang-format off
    const struct { double rate; int realtime, offline; Mode mode; int factor, latency, upLatency; } cases[] = {
        {48000,  0, 0, Mode::Offline,  1,  0,  0},
        {48000,  0, 2, Mode::Realtime, 1,  52, 0},
        {48000,  0, 2, Mode::Offline,  4,  52, 30},
        {44100,  4, 6, Mode::Offline,  64, 52, 29},
        {72000,  1, 1, Mode::Realtime, 2,  52, 33},
        {72001,  1, 1, Mode::Realtime, 1,  0,  0},
        {96000,  4, 4, Mode::Realtime, 8,  52, 29},
        {192000, 2, 3, Mode::Realtime, 1,  52, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        const Rig rig(c.realtime, c.offline, c.mode, c.rate);
        EXPECT_EQ(std::tuple(rig.GetFactor(), rig.GetLatency(), rig.GetUpLatency()),
                  std::tuple(c.factor, c.latency, c.upLatency))
            << c.rate;
    }
}

TEST(Oversampler, ANewFactorForgetsThePastButANewModeDoesNot) {
    Rig rig(1, 2);
    // The impulse is the last sample that goes in, so all of it is still inside when the settings
    // change and would come out in the next run.
    rig.Run(Impulse(9, 10));
    rig.SetFactors(Mode::Offline, 1, 2);
    EXPECT_GT(PeakOf(rig.Run(Signal(200))), 0.5);

    rig.Run(Impulse(9, 10));
    // Even the step up to a factor of 64 has to make do with the memory taken by Prepare.
    EXPECT_EQ(CountAllocations([&] { rig.SetFactors(Mode::Offline, 1, 6); }), 0);
    EXPECT_EQ(PeakOf(rig.Run(Signal(200))), 0);
}

// A render after playback at a lower factor, or playback after it, takes up stages that lay idle meanwhile.
TEST(Oversampler, AStageTakenUpByTheModeStartsFromSilence) {
    for (const auto& [realtime, offline] : {std::pair(0, 1), {1, 3}}) {
        SCOPED_TRACE(testing::Message() << realtime << ", " << offline);
        Rig rig(realtime, offline, Mode::Offline);
        rig.Run(Impulse(9, 10));
        rig.SetFactors(Mode::Realtime, realtime, offline);
        // The silence flushes the stages in use at the lower factor. What the idle ones still hold
        // from the impulse would come out after the switch back, unless they are emptied when
        // taken up.
        rig.Run(Signal(200));
        rig.SetFactors(Mode::Offline, realtime, offline);
        EXPECT_EQ(PeakOf(rig.Run(Signal(200))), 0);
    }
}

TEST(Oversampler, FourChannelsKeepApartWithoutAllocating) {
    Rig rig(4);
    std::array<Signal, 4> signals;
    for (int c = 0; c < 4; ++c)
        signals[c] = Impulse(10 * c, MaxBlock);
    // A copy, because Downsample2 writes its results over the first two signals.
    const std::array inputs = signals;
    float* high[] = {signals[0].data(), signals[1].data(), signals[2].data(), signals[3].data()};

    EXPECT_EQ(CountAllocations([&] { rig.Upsample4(&high[0], &high[1], &high[2], &high[3], MaxBlock, false); }), 0);
    // Each channel must equal a mono run to the last bit, although that one goes in blocks of 64
    // and this one in a single block.
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(Signal(high[c], high[c] + 16 * MaxBlock), Rig(4).Up(inputs[c])) << c;
    EXPECT_EQ(CountAllocations([&] { rig.Downsample2(signals[0].data(), signals[1].data(), MaxBlock, false); }), 0);
    for (int c = 0; c < 2; ++c)
        EXPECT_EQ(signals[c], Rig(4).Run(inputs[c])) << c;
}

// The pass band reaches to 0.42 of the host rate, which is 20 kHz at 48 kHz.
TEST(Oversampler, ThePassBandIsFlatAndItsImagesAreRejected) {
    // The first 128 samples are skipped, as they hold the delay and the onset of the sine.
    constexpr int Length = 1024, Settling = 128;
    for (int exponent = 1; exponent <= 6; ++exponent) {
        const int factor = 1 << exponent;
        double ripple = 0, image = 0;
        // The bound lies slightly above 0.42 so that the rounding of the repeated sums does not
        // lose the last frequency.
        for (double frequency = 0.02; frequency < 0.421; frequency += 0.04) {
            const Signal in = Sine(frequency, 1, Length), out = Rig(exponent).Run(in), high = Rig(exponent).Up(in);
            ripple = std::max(ripple, std::abs(Decibels(AmplitudeAt(std::span(out).subspan(Settling), frequency))));
            // Each stage mirrors the signal at its own input rate.
            for (int mirror = 1; mirror < factor; mirror *= 2)
                image = std::max(
                    image, AmplitudeAt(std::span(high).subspan(Settling * factor), (mirror - frequency) / factor));
        }
        EXPECT_LT(ripple, 0.0015) << factor;
        EXPECT_LT(Decibels(image), -82) << factor;
    }
}

// The odd harmonics of 7.3 kHz from the fifth on lie above half the host rate, and can only come back as aliases.
TEST(Oversampler, ADrivenFilterAliasesLessAsTheFactorRises) {
    constexpr double Frequency = 7300.0 / EngineRig::Rate;
    // Starting at 0 dB asks the plain engine for aliases below -4 dB, and each doubling of the
    // factor for 4 dB less than the one before.
    double previous = 0;
    for (int exponent = 0; exponent <= 3; ++exponent) {
        Rig rig(exponent);
        EngineRig filter(EngineRig::Circuits::Real);
        // The engine runs between the two conversions, so its rate and its block size both grow
        // with the factor.
        filter.engine.SetMaxBlockSize(64 * rig.GetFactor());
        filter.engine.SetSampleRate(EngineRig::Rate * rig.GetFactor(), 64 * rig.GetFactor(), rig.GetFactor());
        filter.engine.SetLpFreq(EngineRig::Pitch(12000));
        filter.engine.SetLpDrive(24);
        const Signal out = rig.Run(Sine(Frequency, 1, 6000), 64, false,
                                   [&](float* x, int n) { filter.engine.Process(x, x, x, x, n, 1); });

        const auto settled = std::span(out).last(4096);
        double aliases = 0;
        for (int harmonic = 5; harmonic < 64; harmonic += 2)
            aliases = std::hypot(aliases, AmplitudeAt(settled, harmonic * Frequency));
        const double decibels = Decibels(aliases / AmplitudeAt(settled, Frequency));
        EXPECT_LT(decibels, previous - 4) << rig.GetFactor();
        previous = decibels;
    }
    EXPECT_LT(previous, -45);
}

} // namespace
} // namespace Quarnel::Test
