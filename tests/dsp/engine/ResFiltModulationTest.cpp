/*
 * Checks what the modulation matrix does to cutoffs, resonances and the two gains. Sources are
 * mostly held still at a known value, so that the expected result is a depth times that value,
 * added to the control or put through the fader curve. The rig's logs show what each filter stage
 * was given, while the gain is measured over the whole engine. The last tests cover sources that
 * move, scale or restart one another.
 */
#include "tests/dsp/engine/EngineRig.h"

#include <gtest/gtest.h>

namespace Quarnel::Test {
namespace {

using Rig = EngineRig;

// Maps 0 to 0 and 1 to 1 along an exponential curve of 6.5 octaves. Half-way up the gain is only
// about 0.095.
double Fader(double position) {
    return (std::exp2(6.5 * position) - 1) / (std::exp2(6.5) - 1);
}

// The follower rises to its top, 1, within a few milliseconds.
void Press(EnvFlwAHR& follower, Rig& rig) {
    follower.SetSource(static_cast<int>(EnvSource::Manual));
    follower.SetAttack(0.001);
    follower.SetSens(50);
    // One block with the trigger still down, so that raising it is a change the follower can react
    // to. Callers must run the rig again before they rely on the top value.
    rig.Run(Rig::Block);
    follower.SetTrigger(100);
}

// Switches a source on and makes it stand still. Returns its value at the odd samples, on which every run here ends.
double Hold(ModSource source, Rig& rig) {
    ResFilt& engine = rig.engine;
    switch (source) {
        // No rate is set here: the LFO rests at its top, which is 0.5 as long as it is bipolar.
        case ModSource::Lfo1: engine.SetLfo1Active(true); return 0.5;
        case ModSource::Lfo2:
            engine.SetLfo2Active(true);
            engine.GetLfo2().SetUni(true);
            // With every pattern value alike, the output is the same whichever step is playing.
            engine.GetLfo2().GetPatternValues().fill(0.75f);
            engine.GetLfo2().RequestTrigger();
            return 0.75;
        case ModSource::Env1:
            engine.SetEnv1Active(true);
            Press(engine.GetEnv1(), rig);
            return 1;
        case ModSource::Env2:
            engine.SetEnv2Active(true);
            Press(engine.GetEnv2(), rig);
            return 1;
        case ModSource::Fm: engine.SetFmActive(true); break;
    }
    // FM takes the main input as it is, so its value is that of the test signal at an odd sample.
    return Rig::Buzz(1);
}

TEST(ResFiltModulation, CutoffAndResonanceFollowTheControlsWithinTheirLimits) {
    struct Case {
        double hertz;
        // The channels lie at shift minus spread and shift plus spread: 12 and 12 leave the left
        // at 1000 Hz and raise the right by two octaves to 4000 Hz. The percentage is limited to 0
        // to 125, or to 90 in safe mode.
        float shift, spread, percent;
        bool safe;
        double left, right, resonance;
    };
    // clang-format off
    const Case cases[] = {
        {1000,  0,   0,  50,  false, 1000,     1000,     0.5},
        {1000,  12,  12, 125, false, 1000,     4000,     1.25},
        {0,     0,   0,  125, true,  2,        2,        0.9},
        {0,     24,  0,  200, false, 8,        8,        1.25}, // the floor of 2 Hz comes before the shift
        {100,   -96, 0,  -10, false, 2,        2,        0},
        {20000, 96,  0,  0,   false, 22857.14, 22857.14, 0},    // 10 / 21 of the rate
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        Rig rig;
        ResFilt& engine = rig.engine;
        engine.SetHpActive(true);
        engine.SetHpFreq(Rig::Pitch(c.hertz));
        engine.SetShift(c.shift);
        engine.SetSpread(c.spread);
        engine.SetHpRes(c.percent);
        engine.SetHpSafeRes(c.safe);
        rig.Run(1);
        // A ratio, so that one tolerance suits both 2 Hz and 22857 Hz.
        EXPECT_NEAR(rig.highPass.cutoff[0].Left() / c.left, 1, 1e-5);
        EXPECT_NEAR(rig.highPass.cutoff[0].Right() / c.right, 1, 1e-5);
        EXPECT_NEAR(rig.highPass.resonance[0].Right(), c.resonance, 1e-9);
    }
}

TEST(ResFiltModulation, EachSourceMovesEachDestinationAndNothingElse) {
    // Read as semitones by the cutoffs and as percent by the resonances and gains. With LFO 1 at
    // 0.5 a cutoff drops by 12 semitones and a resonance goes from 50 to 38.
    constexpr float Depth = -24;
    for (int s = 0; s < ModSourceCount; ++s) {
        for (int d = 0; d < ModDestCount; ++d) {
            SCOPED_TRACE(testing::Message() << "source " << s << ", destination " << d);
            const auto source = static_cast<ModSource>(s);
            const auto dest = static_cast<ModDest>(d);
            Rig rig;
            rig.engine.SetHpActive(true);
            rig.engine.SetLpRes(50);
            rig.engine.SetHpRes(50);
            // The other sources of the row are off, and so count for nothing.
            for (int other = 0; other < ModSourceCount; ++other)
                rig.Route(static_cast<ModSource>(other), dest, other == s ? Depth : 100);
            const double value = Hold(source, rig);
            const double gain = rig.RunGain(Rig::Samples(0.05)).back();

            // Gives 0 for every destination but the routed one, so the checks below also prove
            // that the others stay put.
            const auto sum = [&](ModDest at) { return at == dest ? Depth * value : 0; };
            // The gains see a bipolar LFO lifted into 0 to 1.
            const double fader = Fader(1 + Depth / 100 * (source == ModSource::Lfo1 ? value + 0.5 : value));
            const double pre = dest == ModDest::Pre ? fader : 1, post = dest == ModDest::Post ? fader : 1;
            const StageLog &low = rig.lowPass, &high = rig.highPass;
            EXPECT_NEAR(12 * std::log2(low.cutoff.back().Left() / 1000), sum(ModDest::LpFreq) + sum(ModDest::Shift),
                        1e-3);
            EXPECT_NEAR(12 * std::log2(high.cutoff.back().Left() / 100), sum(ModDest::HpFreq) + sum(ModDest::Shift),
                        1e-3);
            EXPECT_NEAR(100 * low.resonance.back().Right(), 50 + sum(ModDest::LpRes), 1e-3);
            EXPECT_NEAR(100 * high.resonance.back().Right(), 50 + sum(ModDest::HpRes), 1e-3);
            // The pre gain comes before the high-pass and can be read off its input. The post gain
            // shows only in the overall gain.
            EXPECT_NEAR(high.input.back().Left() / Rig::Buzz(1), pre, 1e-3);
            EXPECT_NEAR(gain, pre * post, source == ModSource::Fm ? 0.1 : 1e-3); // FM of the pre gain makes DC

            // Switching the destination off must cancel its depth within two samples, without a
            // glide back.
            rig.engine.SetDestActive(d, false);
            EXPECT_NEAR(rig.RunTransposition(2), 0, 1e-3);
        }
    }
}

TEST(ResFiltModulation, DepthsOfMoreThanAHundredPercentShareTheFader) {
    struct Case {
        float lfo2, env1; // at 0.75 and at 0
        double position;
    };
    // A positive depth lowers the fader by depth * (1 - value), a negative one by its size *
    // value. 20 and 20 give 1 - 0.2 * 0.25 - 0.2 * 1 = 0.75. When the sizes add up to more than
    // 100 they are scaled down to 100 together: 100 and 100 count as 50 each, so 1 - 0.125 - 0.5 =
    // 0.375.
    for (const Case c : {Case{0, 100, 0}, {100, 0, 0.75}, {20, 20, 0.75}, {100, 100, 0.375}, {-100, -100, 0.625}}) {
        Rig rig;
        Hold(ModSource::Lfo2, rig);
        rig.engine.SetEnv1Active(true);
        rig.engine.GetEnv1().SetSource(static_cast<int>(EnvSource::Manual));
        rig.Route(ModSource::Lfo2, ModDest::Post, c.lfo2);
        rig.Route(ModSource::Env1, ModDest::Post, c.env1);
        EXPECT_NEAR(rig.RunGain(Rig::Rate).back(), Fader(c.position), 1e-3) << c.lfo2 << ", " << c.env1;
    }
}

// The smoother moves a depth once a sub-block. A gain must follow it across the sub-block, not leap at its start, and
// so also where the depth comes to 0 and leaves it again.
TEST(ResFiltModulation, AGainFollowsAMovingDepthWithoutAStepEverySubBlock) {
    const float depths[] = {-40, -30, -20, -10, 0, 0, -10, -25};
    for (const ModDest dest : {ModDest::Pre, ModDest::Post}) {
        Rig rig;
        Hold(ModSource::Env1, rig);
        rig.Route(ModSource::Env1, dest, depths[0]);
        float before = rig.RunGain(Rig::Rate / 10).back();
        EXPECT_NEAR(before, Fader(1 + depths[0] * 0.01), 1e-3);
        for (const float depth : depths) {
            rig.engine.SetDestSourceDepth(static_cast<int>(dest), static_cast<int>(ModSource::Env1), depth);
            const float after = static_cast<float>(Fader(1 + depth * 0.01));
            // From -40 to -30 the gain goes from 0.156 to 0.251. Spread over at least 16 samples
            // that is 0.006 a sample, plus the tolerance. Where the depth does not change, the
            // tolerance is all that is allowed.
            const float largestStep = std::abs(after - before) / 16 + 1e-3f;
            for (const float gain : rig.RunGain(Rig::Block)) {
                ASSERT_LE(std::abs(gain - before), largestStep) << depth;
                // Carried over from block to block, so a leap at the first sample of a block is
                // caught as well.
                before = gain;
            }
            // The smoother must arrive within the block, as the next step is measured from here.
            EXPECT_NEAR(before, after, 1e-3) << depth;
        }
    }
}

TEST(ResFiltModulation, FmFromAnInputFarAboveFullScaleDoesNotOverflowTheGains) {
    Rig rig;
    rig.engine.SetFmActive(true);
    rig.Route(ModSource::Fm, ModDest::Pre, 100);
    rig.Route(ModSource::Fm, ModDest::Post, 100);
    // At a depth of 100 the fader position is the input itself. A position of 100 would ask for 2
    // to the power of 650, far beyond the range of a float.
    EXPECT_TRUE(std::isfinite(PeakOf(rig.Run(1000, Rig::Sine(100, 100)))));
}

TEST(ResFiltModulation, AnLfoAtTwentyKilohertzModulatesAGainLinearly) {
    Rig rig;
    rig.engine.SetLfo1Active(true);
    rig.engine.GetLfo1().SetFreqHz(20000);
    rig.Route(ModSource::Lfo1, ModDest::Post, 50);
    // At 48 kHz the LFO moves 150 degrees a sample, and the first sample is already one step on: 1
    // + 0.5 * cos(150 degrees) = 0.567. The gain swings around 1 in a straight line here and does
    // not follow the fader curve.
    const std::vector<float> gain = rig.RunGain(100);
    for (int i = 0; i < 100; ++i)
        ASSERT_NEAR(gain[i], 1 + 0.5 * std::cos(2 * std::numbers::pi * 20000 * (i + 1) / Rig::Rate), 1e-3) << i;
}

TEST(ResFiltModulation, AnLfoIsScaledByItsFollowerEvenWhileThatIsSilent) {
    Rig rig;
    Hold(ModSource::Lfo1, rig);
    rig.Route(ModSource::Lfo1, ModDest::LpFreq, 24);
    rig.engine.GetLfo1().SetLevel(static_cast<int>(LfoLevel::Env2));
    rig.engine.SetEnv1Active(true);
    // Env 1 is running but is not the follower chosen for the level, so it must not count either.
    // The LFO at 0.5 times 24 gives 12.
    EXPECT_NEAR(rig.RunTransposition(Rig::Block), 12, 1e-3) << "a follower that is off leaves the full level";

    rig.engine.SetEnv1Active(false);
    rig.engine.SetEnv2Active(true);
    rig.engine.GetEnv1().SetSource(static_cast<int>(EnvSource::Manual));
    rig.engine.GetEnv2().SetSource(static_cast<int>(EnvSource::Manual));
    rig.engine.Reset();
    // The chosen follower is now on but has not been triggered. Its level of 0 silences the LFO,
    // unlike a follower that is switched off.
    EXPECT_NEAR(rig.RunTransposition(Rig::Rate), 0, 1e-3);

    Press(rig.engine.GetEnv2(), rig);
    EXPECT_NEAR(rig.RunTransposition(Rig::Samples(0.05)), 12, 1e-3);
}

TEST(ResFiltModulation, FmTakesItsSourceTimesItsLevel) {
    struct Case {
        FmSource source;
        FmLevel level;
        bool sideChain;
        // The pad doubles the main input to 0.5 and leaves the side-chain alone. LFO 2 as the
        // level makes that 0.5 * 0.75 = 0.375. A level source that is off gives 0 here, whereas
        // the level of LFO 1 stays full in that case.
        double value;
    };
    // The main input is 0.25 and padded by 6 dB, the side-chain is 0.1, LFO 2 is at 0.75 and Env 1 is off.
    const Case cases[] = {
        {FmSource::InMain, FmLevel::Full, true, 0.5},     {FmSource::InSideChain, FmLevel::Full, true, 0.1},
        {FmSource::InSideChain, FmLevel::Full, false, 0}, {FmSource::InMain, FmLevel::Lfo2, true, 0.375},
        {FmSource::InMain, FmLevel::Env1, true, 0},
    };
    for (const Case& c : cases) {
        Rig rig;
        Hold(ModSource::Lfo2, rig);
        rig.engine.SetPad(1);
        rig.engine.SetFmActive(true);
        rig.engine.SetFmSource(static_cast<int>(c.source));
        rig.engine.SetFmLevel(static_cast<int>(c.level));
        rig.Route(ModSource::Fm, ModDest::LpRes, 100);
        rig.Run(200, Rig::Constant(0.25), c.sideChain ? Rig::Constant(0.1) : nullptr);
        // The resonance control rests at 0, so at a depth of 100 the resonance is the FM value
        // itself.
        EXPECT_NEAR(rig.lowPass.resonance.back().Left(), c.value, 1e-5) << &c - cases;
        // The answer depends on the chosen source and not on whether a side-chain is being fed.
        EXPECT_EQ(rig.engine.NeedsSideChain(), c.source == FmSource::InSideChain);
    }
}

TEST(ResFiltModulation, AnEnvelopeRestartsLfo2) {
    Rig rig;
    LfoRhythmic2& lfo = rig.engine.GetLfo2();
    rig.engine.SetLfo2Active(true);
    rig.engine.SetEnv2Active(true);
    lfo.SetSource(static_cast<int>(Lfo2Source::Env2));
    lfo.SetFreqHz(1);
    rig.engine.GetEnv2().SetSource(static_cast<int>(EnvSource::Manual));
    rig.Route(ModSource::Lfo2, ModDest::LpFreq, 24);
    lfo.RequestTrigger();
    EXPECT_NEAR(rig.RunTransposition(Rig::Samples(0.25)), 0, 0.1) << "half-way down the first step";
    Press(rig.engine.GetEnv2(), rig);
    // The restart puts the LFO back at its top, 0.5 * 24 = 12. It falls 24 semitones in the half
    // second of a step, about 0.24 in these 5 ms at an even pace, hence the wide tolerance.
    EXPECT_NEAR(rig.RunTransposition(Rig::Samples(0.005)), 12, 0.3);
}

} // namespace
} // namespace Quarnel::Test
