#include "dsp/engine/EnvFlwPair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace Quarnel::Test {
namespace {

using Envelope = std::vector<double>;
using Signal = std::vector<double>;
constexpr double SignalRate = 48000;

enum class Wave { Sine, Saw };

// A wave of amplitude 0.5, from a phase in cycles, whose frequency may change at every sample.
class Oscillator {
public:
    Oscillator(Wave w, double startPhase) : wave(w), phase(startPhase) {}

    double Next(double hertz) {
        const double x = wave == Wave::Sine ? std::sin(2 * std::numbers::pi * phase) : 2 * phase - 1;
        phase = std::fmod(phase + hertz / SignalRate, 1.0);
        return 0.5 * x;
    }

private:
    Wave wave;
    double phase;
};

int SamplesOf(double seconds) {
    return static_cast<int>(std::lround(seconds * SignalRate));
}

// Eight notes of 45 Hz, each starting at the phase and ending with a fade of 2 ms, a break, and then the next.
Signal Eighths(Wave wave, double phase, double bpm, double breakSeconds, double decaySeconds = INFINITY) {
    const int length = SamplesOf(30 / bpm), sounding = length - SamplesOf(breakSeconds), fade = SamplesOf(0.002);
    Signal signal;
    for (int note = 0; note < 8; ++note) {
        Oscillator oscillator(wave, phase);
        for (int i = 0; i < length; ++i) {
            const double fadeGain = std::clamp(static_cast<double>(sounding - i) / fade, 0.0, 1.0);
            signal.push_back(oscillator.Next(45) * fadeGain * std::exp(-i / SignalRate / decaySeconds));
        }
    }
    return signal;
}

Signal Tone(Wave wave, double hertz) {
    Oscillator oscillator(wave, 0);
    Signal signal(SamplesOf(3));
    std::ranges::generate(signal, [&] { return oscillator.Next(hertz); });
    return signal;
}

// Notes of a bass line that run into one another at one level, the wave going on through each change.
Signal Legato(Wave wave) {
    Oscillator oscillator(wave, 0);
    Signal signal;
    for (const double hertz : {40, 50, 60, 45, 33, 55, 30, 41})
        for (int i = 0; i < SamplesOf(0.25); ++i)
            signal.push_back(oscillator.Next(hertz));
    return signal;
}

// White noise, or nearly pink through three leaky integrators.
Signal Noise(bool pink) {
    std::mt19937 random(7);
    std::normal_distribution<double> gauss(0, 0.1);
    Signal signal(SamplesOf(3));
    double b0 = 0, b1 = 0, b2 = 0;
    for (double& x : signal) {
        const double white = gauss(random);
        b0 = 0.99765 * b0 + white * 0.0990460;
        b1 = 0.96300 * b1 + white * 0.2965164;
        b2 = 0.57000 * b2 + white * 1.0526913;
        x = pink ? 0.3 * (b0 + b1 + b2 + white * 0.1848) : white;
    }
    return signal;
}

// The highest point of each separate rise of an envelope above one half.
std::vector<double> Plucks(const Envelope& envelope) {
    std::vector<double> peaks;
    bool up = false;
    for (const double x : envelope) {
        if (!up && x > 0.5)
            peaks.push_back(x);
        up = x > 0.5 || (up && x > 0.1);
        if (up)
            peaks.back() = std::max(peaks.back(), x);
    }
    return peaks;
}

// Every test runs once for each follower, while the other one follows the main input.
class EnvFlwPairTest : public testing::TestWithParam<int> {
protected:
    static constexpr int Rate = 48000, Block = 48; // a millisecond

    // Starts with an attack of 100 ms, a release of 200 ms and half the sensitivity.
    void Prepare(EnvSource source, EnvMode mode, double hold = 0) {
        followers = {};
        env.SetSource(static_cast<int>(source));
        env.SetMode(static_cast<int>(mode));
        env.SetAttack(0.1);
        env.SetHold(hold);
        env.SetRelease(0.2);
        env.SetSens(50);
        followers.SetSampleRate(Rate);
    }

    // The envelope at the end of each millisecond, for steady inputs.
    Envelope Run(int milliseconds, Pair main = 0, Pair side = 0) {
        const std::vector<Pair> mainBlock(Block, main), sideBlock(Block, side);
        std::vector<Pair> buffer(Block);
        Envelope envelope;
        for (int i = 0; i < milliseconds; ++i) {
            followers.UpdateCoefs();
            followers.Detect(mainBlock.data(), sideBlock.data(), buffer.data(), Block);
            followers.Process(buffer.data(), Block);
            envelope.push_back(GetParam() == 0 ? buffer.back().Left() : buffer.back().Right());
        }
        return envelope;
    }

    // The envelope at every sample of a signal that both channels of both inputs carry.
    Envelope Follow(const std::vector<double>& signal) {
        std::vector<Pair> input(Block), buffer(Block);
        Envelope envelope;
        for (std::size_t start = 0; start + Block <= signal.size(); start += Block) {
            std::copy_n(signal.begin() + static_cast<std::ptrdiff_t>(start), Block, input.begin());
            followers.UpdateCoefs();
            followers.Detect(input.data(), input.data(), buffer.data(), Block);
            followers.Process(buffer.data(), Block);
            for (const Pair e : buffer)
                envelope.push_back(GetParam() == 0 ? e.Left() : e.Right());
        }
        return envelope;
    }

    static double TimeAbove(const Envelope& envelope, double level) {
        return static_cast<double>(std::ranges::count_if(envelope, [=](double x) { return x > level; }));
    }

    EnvFlwPair followers;
    EnvFlwAHR& env = followers[GetParam()];
};

INSTANTIATE_TEST_SUITE_P(Both, EnvFlwPairTest, testing::Values(0, 1));

TEST_P(EnvFlwPairTest, RestsInTheSilenceAfterAResetAndHearsTheFirstHit) {
    for (const EnvMode mode : {EnvMode::Gate, EnvMode::Trig, EnvMode::Lag}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Prepare(EnvSource::InMain, mode);
        Run(50, 0.5);
        followers.Reset();
        EXPECT_LT(std::ranges::max(Run(500)), 1e-4);
        EXPECT_GT(std::ranges::max(Run(300, 0.5)), 0.95);
    }
}

// The expected curves come from integrating the diode, the resistor and the capacitor with a general solver
// (tools/reference, printed by scripts/reference).
TEST_P(EnvFlwPairTest, AGateAttacksHoldsAndReleasesLikeTheCircuit) {
    for (const int hold : {0, 300}) {
        Prepare(EnvSource::Midi, EnvMode::Gate, hold / 1000.0);
        env.NoteVelocity(127, false);
        const Envelope attack = Run(500);
        EXPECT_NEAR(attack[24], 0.3753, 0.003);
        EXPECT_NEAR(attack[74], 0.8476, 0.003);
        EXPECT_NEAR(attack.back(), 1, 1e-4);

        env.NoteVelocity(0, false);
        const Envelope release = Run(hold + 200);
        // The release path closes over the last milliseconds of a hold, which is worth 2 ms.
        const int start = std::max(0, hold - 2);
        EXPECT_NEAR(release[start + 49], 0.4589, 0.003);
        EXPECT_NEAR(release[start + 199], 0.0622, 0.003);
    }
}

TEST_P(EnvFlwPairTest, ATriggerRunsItsCourseWhateverTheKeyDoesAndFiresAgain) {
    Prepare(EnvSource::Midi, EnvMode::Trig, 0.2);
    for (const bool keyUp : {false, true, false}) {
        env.NoteVelocity(127, false);
        Run(10);
        if (keyUp)
            env.NoteVelocity(0, false);
        const Envelope envelope = Run(1500);
        EXPECT_NEAR(TimeAbove(envelope, 0.98), 200, 5);
        EXPECT_LT(envelope.back(), 0.005);
    }
    env.NoteVelocity(127, true);
    EXPECT_LT(Run(100).back(), 0.005);
}

TEST_P(EnvFlwPairTest, ANoteCountsThatArrivesTogetherWithItsSource) {
    Prepare(EnvSource::InMain, EnvMode::Gate);
    env.SetSource(static_cast<int>(EnvSource::Midi));
    env.NoteVelocity(127, false);
    EXPECT_GT(Run(200).back(), 0.99);
}

// A level g settles a diode's drop of some 0.15 V short of (9 g - 0.25) / 6.
TEST_P(EnvFlwPairTest, LagGlidesToEachNewLevelAndStaysThere) {
    Prepare(EnvSource::Midi, EnvMode::Lag);
    for (const auto& [velocity, expected] : {std::pair{64, 0.752 - 0.03}, {32, 0.374 + 0.03}}) {
        env.NoteVelocity(velocity, false);
        env.NoteVelocity(0, false);
        EXPECT_NEAR(Run(2000).back(), expected, 0.01);
    }
}

TEST_P(EnvFlwPairTest, TheManualTriggerIsAGateThatIgnoresNotes) {
    Prepare(EnvSource::Manual, EnvMode::Gate);
    env.NoteVelocity(127, false);
    EXPECT_LT(Run(100).back(), 0.005);
    env.SetTrigger(50);
    EXPECT_NEAR(Run(2000).back(), 0.746 - 0.03, 0.01);
    env.SetTrigger(0);
    EXPECT_LT(Run(1500).back(), 0.005);
}

TEST_P(EnvFlwPairTest, SensitivityBendsTheLevelOfATrigger) {
    for (const auto& [percent, expected] : {std::pair{25, 0.0515}, {50, 0.525}, {75, 0.9627}, {100, 1.0}, {0, 0.0}}) {
        env.SetSens(percent);
        followers.UpdateCoefs();
        EXPECT_NEAR(env.ApplyCurve(0.5), expected, 1e-3) << percent;
    }
}

TEST_P(EnvFlwPairTest, AGateFollowsTheLouderChannelOfItsOwnInput) {
    // clang-format off
    const struct { EnvSource source; double sensitivity, drive; } cases[] = {
        {EnvSource::InMain,      50,   0.1 * 1.5},
        {EnvSource::InMain,      62.5, 0.1 * 3},
        {EnvSource::InSideChain, 50,   0.3 * 1.5},
    };
    // clang-format on
    for (const auto& c : cases) {
        Prepare(c.source, EnvMode::Gate);
        env.SetSens(c.sensitivity);
        EXPECT_NEAR(Run(2000, {0.05, -0.1}, {0.3, 0.2}).back(), (9 * c.drive - 0.25) / 6 - 0.03, 0.01);
    }
}

TEST_P(EnvFlwPairTest, OnsetsFireATriggerByTheirShareOfTheRecentPeak) {
    Prepare(EnvSource::InMain, EnvMode::Trig);
    const auto hit = [&](double level) {
        Run(1000);
        return std::ranges::max(Run(200, level));
    };
    EXPECT_GT(hit(0.01), 0.95);
    EXPECT_LT(Run(1500, 0.01).back(), 0.005) << "a steady sound is no onset";
    // The peak has fallen to 0.0073. A share of 0.41 makes a level of 0.35, towards which it charges for 100 ms.
    EXPECT_NEAR(hit(0.003), 0.3, 0.015);
    EXPECT_LT(hit(0.0002), 0.005);
}

TEST_P(EnvFlwPairTest, OnsetsFireOnEveryNoteOfARunWithItsStrengthWhateverItsPhase) {
    // The first note meets no peak but its own, and so has the full share. Those after it must match it.
    struct Case {
        Wave wave;
        double phase, bpm, breakSeconds, decaySeconds;
    };
    const Case cases[] = {
        {Wave::Sine, 0, 100, 0.030, INFINITY}, {Wave::Sine, 0.25, 100, 0.030, INFINITY},
        {Wave::Sine, 0, 140, 0.020, INFINITY}, {Wave::Saw, 0.5, 140, 0.020, INFINITY},
        {Wave::Saw, 0, 180, 0.012, INFINITY},  {Wave::Sine, 0.5, 180, 0.012, INFINITY},
        {Wave::Saw, 0, 120, 0, 0.2}, // no break, but a fall to a third
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.wave == Wave::Sine ? "sine" : "saw") << " from phase " << c.phase
                                        << " at " << c.bpm << " bpm");
        Prepare(EnvSource::InMain, EnvMode::Trig);
        env.SetAttack(0.0004);
        env.SetRelease(0.02);
        const std::vector<double> plucks =
            Plucks(Follow(Eighths(c.wave, c.phase, c.bpm, c.breakSeconds, c.decaySeconds)));
        ASSERT_EQ(plucks.size(), 8u);
        for (const double pluck : plucks)
            EXPECT_NEAR(pluck, plucks[0], 0.06);
    }
}

TEST_P(EnvFlwPairTest, NoOnsetFiresWithinASteadySoundOrALegatoLine) {
    // At full sensitivity the least onset would give a full pluck.
    const std::pair<const char*, Signal> cases[] = {
        {"sine of 30 Hz", Tone(Wave::Sine, 30)},
        {"sine of 60 Hz", Tone(Wave::Sine, 60)},
        {"saw of 30 Hz", Tone(Wave::Saw, 30)},
        {"saw of 45 Hz", Tone(Wave::Saw, 45)},
        {"saw of 60 Hz", Tone(Wave::Saw, 60)},
        {"white noise", Noise(false)},
        {"pink noise", Noise(true)},
        {"legato sines", Legato(Wave::Sine)},
        {"legato saws", Legato(Wave::Saw)},
    };
    for (const auto& [name, signal] : cases) {
        Prepare(EnvSource::InMain, EnvMode::Trig);
        env.SetAttack(0.0004);
        env.SetRelease(0.02);
        env.SetSens(100);
        EXPECT_EQ(Plucks(Follow(signal)).size(), 1u) << name;
    }
}

TEST_P(EnvFlwPairTest, SamplesThatAreNotFiniteCountAsSilence) {
    for (const EnvMode mode : {EnvMode::Gate, EnvMode::Trig}) {
        const auto envelopeAfter = [&](Pair sample) {
            Prepare(EnvSource::InMain, mode);
            Run(5, 0.5);
            Run(300, sample);
            return Run(50, 0.5);
        };
        const Envelope expected = envelopeAfter(0);
        EXPECT_GT(expected.back(), 0.3);
        EXPECT_EQ(envelopeAfter({NAN, std::numeric_limits<double>::infinity()}), expected);
    }
}

TEST_P(EnvFlwPairTest, TimesSetWhileItRestsSurviveANewRateHoweverShortTheyAre) {
    Prepare(EnvSource::Manual, EnvMode::Gate);
    env.SetAttack(0);
    env.SetRelease(0);
    followers.SetSampleRate(44100);
    env.SetTrigger(100);
    EXPECT_NEAR(Run(1).back(), 1, 0.01);
    env.SetTrigger(0);
    EXPECT_LT(Run(2).back(), 0.1);
}

} // namespace
} // namespace Quarnel::Test
