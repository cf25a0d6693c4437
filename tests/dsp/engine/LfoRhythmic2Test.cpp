/*
 * Checks LfoRhythmic2 by playing a staircase pattern whose output, multiplied by eight, reads
 * directly as a position in steps. Rig fills the pattern and the inherited Run collects both
 * channels, so a test sets its parameters, runs a number of samples and looks up the one at a
 * computed time plus Delay. The LFO keeps its state between runs, which lets a test change
 * something halfway and compare what follows with an undisturbed run. The last test gives it
 * random and extreme settings and looks for NaN and runaway values.
 */
#include "dsp/engine/LfoRhythmic2.h"

#include "tests/dsp/engine/LfoRig.h"
#include "tests/support/Spectrum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace Quarnel::Test {
namespace {

// At this rate a step without swing takes 1000 samples.
constexpr float Hertz = 24;
// The output trails the pattern by this many samples, so the value for time t is found at index t
// + Delay.
constexpr int Delay = 8;

// Plays a staircase: step s has the value s / 8.
struct Rig : LfoRig<LfoRhythmic2> {
    // With the linear curve of 0 the output slides from the value of a step to that of the next,
    // and during the last step back to the value of step 0. So 8 * output is the position in
    // steps, except within that last step.
    explicit Rig(int stepCount, float curve = 0, float hertz = Hertz) : LfoRig(hertz) {
        GetSteps().counts[0] = stepCount;
        for (int step = 0; step < 8; ++step)
            GetPatternValues()[step] = static_cast<float>(step) / 8;
        SetCurve(curve);
    }

    void SetSource(Lfo2Source source) { LfoRig::SetSource(static_cast<int>(source)); }

    // Where the left channel stands 100 samples into the next run, in steps. Needs the linear curve.
    double NextPosition() { return 8 * Run(100 + Delay + 1).left.back() - 0.1; }
};

// Swing stretches the first two of every four steps and shrinks the other two, and asymmetry does
// the same to the first and second step of each pair. The factors multiply: swing -50 and
// asymmetry 50 give 0.5 * 1.5, 0.5 * 0.5, 1.5 * 1.5 and 1.5 * 0.5, so about 750, 250, 2250 and 750
// samples. The pattern still lasts 1000 samples per step, so a count that is no multiple of four
// leaves a gap or cuts a step off.
TEST(LfoRhythmic2, SwingAndAsymmetryPlaceTheSteps) {
    // clang-format off
    const struct { int steps; float swing, asym; std::vector<int> starts; } cases[] = {
        {4, 0,   0,   {0, 1000, 2000, 3000, 4000}},
        {6, 0,   0,   {0, 1000, 2000, 3000, 4000, 5000, 6000}},
        {4, 50,  0,   {0, 1502, 3004, 3502, 4000}},
        {4, 0,   -50, {0, 498,  2000, 2498, 4000}},
        {8, -50, 50,  {0, 748,  996,  3252, 4000, 4748, 4996, 7252, 8000}},
        {2, -50, 0,   {0, 498,  996}},  // and then it waits on the first value
        {3, 25,  0,   {0, 1251, 2502}}, // the last step is cut short
    };
    // clang-format on
    for (const auto& c : cases) {
        Rig lfo(c.steps);
        lfo.SetSwing(c.swing);
        lfo.SetAsym(c.asym);
        const int period = 1000 * c.steps;
        // The second turn of the pattern is the one examined, so an error in where the first one
        // ends would show as well.
        const std::vector<float> out = lfo.Run(2 * period).left;
        for (int step = 0; step + 1 < std::ssize(c.starts); ++step) {
            const double from = step / 8.0, to = (step + 1) % c.steps / 8.0;
            // A quarter and three quarters of the way through a step are well clear of the
            // smoothed corners at its ends.
            for (const double x : {0.25, 0.75})
                EXPECT_NEAR(out[period + Delay + std::lround(std::lerp(c.starts[step], c.starts[step + 1], x))],
                            std::lerp(from, to, x), 1e-3)
                    << c.steps << " steps, swing " << c.swing << ", asymmetry " << c.asym << ", step " << step;
        }
        // Both steps are over after 996 samples, so index 1500 lies in the wait that lasts until
        // 2000.
        if (c.steps == 2) {
            EXPECT_NEAR(out[1500], 0, 1e-6);
        }
    }
}

// Step 0 rises from 0 to 1/8, so 8 * output is the share of the way covered. It follows expm1(bend
// * t) / expm1(bend), where a positive bend starts slowly: with a bend of 6 the step has covered
// about 0.05 halfway, with -6 about 0.95. The same curve of 100 bends a step of 2000 samples by
// 256 but one of 100 samples by only 24.
TEST(LfoRhythmic2, TheCurveBendsAStepButLessSoAShortOne) {
    // clang-format off
    const struct { float curve; int stepLength; double bend; } cases[] = {
        {50,   1000, 6},
        {-50,  1000, -6},
        {100,  2000, 256},
        {-100, 2000, -256},
        {100,  100,  24},
    };
    // clang-format on
    for (const auto& c : cases) {
        // A step lasts 24000 / hertz samples, so this rate gives the wanted step length.
        const std::vector<float> out = Rig(4, c.curve, 24000.0f / c.stepLength).Run(c.stepLength).left;
        for (int i = 10; i < c.stepLength - 10; ++i)
            ASSERT_NEAR(8 * out[i + Delay], std::expm1(c.bend * i / c.stepLength) / std::expm1(c.bend), 1e-5)
                << c.curve;
    }
}

// Angles count in cycles of the rate, which are 2000 samples or two steps long, whatever the
// length of the pattern. A phase of 45 degrees moves both channels 250 samples ahead. A positive
// spread then delays the right channel and a negative one the left: 360 degrees by 2000 samples,
// -90 by 500.
TEST(LfoRhythmic2, PhaseAndSpreadShiftTheChannelsWithOrWithoutARestart) {
    for (const int steps : {4, 6, 3})
        for (const bool restart : {false, true})
            for (const float spread : {360.0f, -90.0f}) {
                const std::vector<float> plain = Rig(steps).Run(20000).left;
                Rig lfo(steps);
                lfo.SetPhase(45);
                lfo.SetSpread(spread);
                if (restart)
                    lfo.RequestTrigger();
                const auto out = lfo.Run(12000);
                const int leftLag = spread < 0 ? 500 : 0, rightLag = spread > 0 ? 2000 : 0;
                // Starting at 3000 leaves the largest lag behind: the first index looked up is
                // 3000 + 250 - 2000 = 1250.
                for (int i = 3000; i < 12000; ++i) {
                    ASSERT_NEAR(out.left[i], plain[i + 250 - leftLag], 1e-4) << steps << restart << spread;
                    ASSERT_NEAR(out.right[i], plain[i + 250 - rightLag], 1e-4) << steps << restart << spread;
                }
            }
}

// 3 Hz times 4 is 12 Hz, and an offset of 12 semitones doubles that to 24 Hz, where 2500 samples
// are 2.5 steps.
TEST(LfoRhythmic2, TheRateTakesTheMultiplierAndTheKey) {
    Rig lfo(8, 0, 3);
    lfo.SetMult(4);
    lfo.SetPitchOffset(12);
    EXPECT_NEAR(8 * lfo.Run(3000).left[2500 + Delay], 2.5, 1e-4);
    EXPECT_EQ(lfo.GetRateHz(), 24);
}

// After 2000 samples the LFO stands at step 2, so a position of 2 means that the signal was
// ignored and 0 that it restarted. The beat sources jump to the given step modulo the pattern: 13
// becomes 5 of 8. In the last case the change of rate cancels the jump: the LFO runs on from 2 and
// covers 0.2 steps in 100 samples, of which NextPosition takes off 0.1.
TEST(LfoRhythmic2, EachSourceRestartsOnItsOwnSignalOnly) {
    using enum Lfo2Source;
    // clang-format off
    const struct { Lfo2Source source; void (*signal)(Rig&); double position; } cases[] = {
        {Manual, [](Rig& lfo) { lfo.SetTrigger(100); },                   0},
        {Midi,   [](Rig& lfo) { lfo.Trigger(false); },                    0},
        {Midi,   [](Rig& lfo) { lfo.Trigger(true); },                     2},
        {Manual, [](Rig& lfo) { lfo.Trigger(false); },                    2},
        {Env1,   [](Rig& lfo) { lfo.SetEnvValues(0.65f, 0); },            0},
        {Env1,   [](Rig& lfo) { lfo.SetEnvValues(0.55f, 1); },            2},
        {Env2,   [](Rig& lfo) { lfo.SetEnvValues(0, 1); },                0},
        {Beat2,  [](Rig& lfo) { lfo.SetStep(4); },                        4},
        {Beat3,  [](Rig& lfo) { lfo.SetStep(13); },                       5},
        {Midi,   [](Rig& lfo) { lfo.SetStep(4); },                        2},
        {Beat2,  [](Rig& lfo) { lfo.SetStep(4); lfo.SetFreqHz(2 * Hertz); }, 2.1},
    };
    // clang-format on
    for (const auto& c : cases) {
        Rig lfo(8);
        lfo.SetSource(c.source);
        lfo.Run(2000);
        c.signal(lfo);
        EXPECT_NEAR(lfo.NextPosition(), c.position, 1e-3) << &c - cases;
    }
}

TEST(LfoRhythmic2, OnceHoldsTheFirstValueUntilItIsStartedAgain) {
    for (const bool byRestart : {true, false}) {
        Rig lfo(6);
        lfo.SetOnce(true);
        // The pattern ends after 6000 samples, so this run already reaches into the hold.
        EXPECT_NEAR(8 * lfo.Run(6100).left[4500 + Delay], 4.5, 1e-4);
        lfo.SetStep(4);
        // The comparison is exact: while the LFO holds, a step other than 0 must not move it at
        // all.
        EXPECT_EQ(lfo.Run(3000).left, std::vector<float>(3000));
        byRestart ? lfo.SetStep(0) : lfo.SetOnce(false);
        EXPECT_NEAR(8 * lfo.Run(2000).right[1500 + Delay], 1.5, 1e-4);
    }
}

// The factors are the 65th to 68th and the 97th to 100th number of the generator, as each of the two resets of the
// preparation draws 32 and so does each turn of the pattern.
TEST(LfoRhythmic2, RandomnessPullsStepsTowardsTheirPredecessors) {
    // One row for each turn of the pattern that is checked, one column for each step.
    const double factors[2][4] = {{0.006090, 0.383582, 0.461697, 0.329407}, {0.638520, 0.424144, 0.379372, 0.172143}};
    for (const float rand : {100.0f, -50.0f}) {
        Rig lfo(4, 100);
        lfo.SetRand(rand);
        const auto out = lfo.Run(12000);
        EXPECT_EQ(out.left, out.right);
        for (int turn = 0; turn < 2; ++turn)
            for (int step = 0; step < 4; ++step) {
                // Positive randomness reaches all steps in full, whereas -50 reaches the even ones
                // by half and spares the odd ones. In the first row step 1 is pulled towards 0 by
                // 0.383582 and reads 0.616418 at 100, but stays at 1 at -50. Step 0 is pulled
                // towards step 3. The steep curve keeps a step at its own value until past its
                // middle, where the sample is taken.
                const double amount = rand > 0 ? 1 : step % 2 == 0 ? 0.5 : 0;
                EXPECT_NEAR(8 * out.left[4000 * (turn + 1) + 1000 * step + 500],
                            std::lerp(step, (step + 3) % 4, amount * factors[turn][step]), 1e-5);
            }
    }
}

// Halfway through step 2, the next value, the pattern or the randomness changes. The step plays on as it was, and the
// new value arrives with the next step, whose edge is band-limited.
TEST(LfoRhythmic2, ANewValueTakesEffectAtTheNextStep) {
    const struct {
        const char* change;
        void (*make)(Rig&);
    } cases[] = {
        {"a step drawn", [](Rig& lfo) { lfo.GetPatternValues()[3] = 1; }},
        {"a pattern switched", [](Rig& lfo) { lfo.SelectPattern(1); }},
        {"randomness moved", [](Rig& lfo) { lfo.SetRand(100); }},
    };
    const std::vector<float> plain = Rig(8).Run(4000).left;
    for (const auto& c : cases) {
        Rig lfo(8);
        // The second pattern gets the same length, so that switching to it alters the values and
        // not the timing.
        lfo.GetSteps().counts[1] = 8;
        std::vector<float> out = lfo.Run(2500).left;
        c.make(lfo);
        const std::vector<float> rest = lfo.Run(1500).left;
        out.insert(out.end(), rest.begin(), rest.end());

        // The edge at 3000 reaches 7 samples back through the delay.
        const int edge = 3000 + Delay - 7;
        // Up to the edge the two runs must agree to the last bit.
        EXPECT_GE(std::ranges::mismatch(out, plain).in1 - out.begin(), edge) << c.change;
        EXPECT_GT(std::abs(out[3500] - plain[3500]), 0.02) << c.change;
    }
}

TEST(LfoRhythmic2, TheOutputDoesNotDependOnTheBlockLength) {
    const auto render = [](int block) {
        // The step length is no whole number of samples here and seven steps cut the swing short,
        // so edges fall between samples and at changing places within the blocks.
        Rig lfo(7, -60, 211.7f);
        lfo.SetSwing(40);
        lfo.SetRand(80);
        lfo.SetSpread(100);
        lfo.RequestTrigger();
        return lfo.Run(5000, block).right;
    };
    const std::vector<float> expected = render(64);
    for (const int block : {1, 7, 17}) {
        const std::vector<float> out = render(block);
        for (int i = 0; i < 5000; ++i)
            ASSERT_NEAR(out[i], expected[i], 1e-6) << block;
    }
}

// Two steps make a triangle. With enough swing its second step is cut off, which makes a sawtooth. The plain
// waves would fold their 23rd harmonic back at -54 dB and -27 dB.
TEST(LfoRhythmic2, CornersAndJumpsAreBandLimited) {
    // The 23rd harmonic lies at 0.9591 of the sample rate and would fold back to 0.0409, close to
    // the fundamental but still apart from it over 8192 samples.
    constexpr double Frequency = 0.0417;
    for (const float swingAndAsym : {0.0f, 100.0f}) {
        Rig lfo(2, 0, Frequency * Rig::Rate);
        lfo.SetSwing(swingAndAsym);
        lfo.SetAsym(swingAndAsym);
        const std::vector<float> out = lfo.Run(8192).left;
        EXPECT_LT(Decibels(AmplitudeAt(out, 23 * Frequency) / AmplitudeAt(out, Frequency)), -85);
    }
}

// After 4000 samples the output stands at 4/8, and the restart takes it to 0, so halfway is 0.25.
TEST(LfoRhythmic2, ARestartIsHalfwayThroughItsJumpOneSampleEarly) {
    Rig lfo(8);
    lfo.Run(4000);
    lfo.RequestTrigger();
    EXPECT_NEAR(lfo.Run(64).left[Delay - 1], 0.25, 1e-3);
}

// Every value outside the pattern in use is NaN, and would show in the output.
TEST(LfoRhythmic2, StaysInsideItsPatternWhateverItIsGiven) {
    // The fixed seed makes a failing round repeatable. One LFO lives through all rounds, so each
    // change meets whatever state the last one left.
    std::mt19937 random(1);
    const auto pick = [&]<class T>(std::initializer_list<T> choices) {
        return choices.begin()[random() % choices.size()];
    };
    constexpr float Infinite = std::numeric_limits<float>::infinity();
    Rig lfo(4);
    for (int round = 0; round < 4000; ++round) {
        for (auto& row : lfo.GetSteps().values)
            row.fill(NAN);
        // The first, a middle and the last pattern. A count outside 1 to 32 has to act like the
        // nearest valid one, which is why the loop below fills only the clamped number of values.
        const int pattern = pick({0, 15, 31}), count = pick({-1, 0, 1, 2, 3, 5, 7, 31, 32, 33, 1000});
        lfo.SelectPattern(pattern);
        lfo.GetSteps().counts[pattern] = count;
        for (int step = 0; step < std::clamp(count, 1, 32); ++step)
            lfo.GetPatternValues()[step] = pick({0.0f, 1.0f});

        lfo.SetFreqHz(pick({0.0f, 1e-30f, 24.0f, 9000.0f, 48000.0f, 1e30f, Infinite, NAN}));
        for (const auto set : {&Rig::SetPhase, &Rig::SetSpread})
            (lfo.*set)(pick({-360.0f, -0.5f, 0.0f, 0.0f, 100.0f, 360.0f}));
        for (const auto set : {&Rig::SetSwing, &Rig::SetAsym, &Rig::SetCurve, &Rig::SetRand})
            (lfo.*set)(pick({-100.0f, 0.0f, 30.0f, 100.0f}));
        lfo.SetOnce(pick({false, false, true}));
        lfo.SetStep(pick({-1, -1, -1, 0, 6, 1 << 30}));

        const auto out = lfo.Run(pick({1, 5, 64, 100}));
        // A NaN fails this comparison too. The wide tolerance leaves room for the overshoot of
        // band-limited edges.
        for (const auto& channel : {out.left, out.right})
            for (const float sample : channel)
                ASSERT_NEAR(sample, 0.5, 2) << round;
    }
}

} // namespace
} // namespace Quarnel::Test
