#include "dsp/engine/EnvFlwPair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Quarnel::Test {
namespace {

using Envelope = std::vector<double>;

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
