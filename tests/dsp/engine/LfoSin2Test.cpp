/*
 * Checks LfoSin2 against the closed formula of a raised cosine: its rate and spread, the events
 * that restart it, and the travel it reports to the display.
 */
#include "dsp/engine/LfoSin2.h"

#include "tests/dsp/engine/LfoRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Quarnel::Test {
namespace {

using Rig = LfoRig<LfoSin2>;

// Starts at its peak of 1 and is 0 after half a turn.
double RaisedCosine(double turns) {
    return 0.5 + 0.5 * std::cos(2 * std::numbers::pi * turns);
}

// The turns per sample are hertz * mult / 48000 up to a ceiling of 0.45, which the last case hits.
// A positive spread delays the right channel and a negative one the left, by spread / 360 turns.
// The phase advances before a sample is written, so index 0 already shows one step, hence i + 1.
TEST(LfoSin2, IsARaisedCosineAtItsRateWithTheSpreadAsALag) {
    // clang-format off
    const struct { float hertz, mult, spread; double turnsPerSample, leftLag, rightLag; } cases[] = {
        {24, 1,     0,    0.0005, 0,     0},
        {12, 4,     90,   0.001,  0,     0.25},
        {12, 4,     -45,  0.001,  0.125, 0},
        {0,  1,     60,   0,      0,     1.0 / 6},
        {32, 32768, 0,    0.45,   0,     0},
    };
    // clang-format on
    for (const auto& c : cases) {
        Rig lfo(c.hertz);
        lfo.SetMult(c.mult);
        lfo.SetSpread(c.spread);
        const auto [left, right] = lfo.Run(3000, 37);
        for (int i = 0; i < 3000; ++i) {
            ASSERT_NEAR(left[i], RaisedCosine((i + 1) * c.turnsPerSample - c.leftLag), 2e-6) << c.spread;
            ASSERT_NEAR(right[i], RaisedCosine((i + 1) * c.turnsPerSample - c.rightLag), 2e-6) << c.spread;
        }
    }
}

TEST(LfoSin2, ANewSpreadIsReachedByGlidingThroughOneBlock) {
    Rig lfo(0);
    // The first block lets the old spread settle, since a spread set before any output applies at
    // once, as the test above relies on.
    lfo.Run(64);
    lfo.SetSpread(180);
    const auto out = lfo.Run(128);
    for (int i = 0; i < 128; ++i)
        ASSERT_NEAR(out.right[i], RaisedCosine(std::min(i + 1, 64) / 128.0), 2e-6) << i;
}

TEST(LfoSin2, RestartsOnceForEachPressOrDetachedNote) {
    Rig lfo(24);
    // The first sample after a restart is above 0.999997. Without one, the 100 samples of the
    // previous run have taken the wave 0.05 turns or more from its peak, to 0.976 or lower.
    const auto restarts = [&] { return lfo.Run(100).left[0] > 0.9999; };
    lfo.Run(100);

    lfo.SetTrigger(50);
    EXPECT_TRUE(restarts());
    // Going from 50 to 100 is no new press, as the trigger was not released in between.
    lfo.SetTrigger(100);
    EXPECT_FALSE(restarts());
    lfo.SetTrigger(0);
    lfo.Trigger(false);
    lfo.Reset();
    EXPECT_FALSE(restarts());

    // With MIDI on, a note passed as `true` leaves the wave running and one passed as `false`
    // restarts it.
    lfo.SetMidi(true);
    lfo.Trigger(true);
    EXPECT_FALSE(restarts());
    lfo.Trigger(false);
    EXPECT_TRUE(restarts());
}

TEST(LfoSin2, TheDisplayShowsTheTravelSinceTheLastLook) {
    Rig lfo(48);
    lfo.Run(2500);
    // This look sets the point from which the next one measures: 2.5 turns, shown as 0.5. The 200
    // samples that follow are 0.2 turns.
    lfo.GetParamsVis();
    lfo.Run(200);
    const LfoTravel travel = lfo.GetParamsVis().travel[LfoLeft];
    EXPECT_NEAR(travel.refreshPos, 0.5, 1e-6);
    EXPECT_NEAR(travel.advance, 0.2, 1e-6);
}

// The display draws the wave from the phase of the reference, so after a restart on a beat it must stand where the
// wave does.
TEST(LfoSin2, TheDisplayStartsWhereARestartPutsTheWave) {
    for (const double turns : {0.0, 0.25, 3.75, -0.25}) {
        Rig lfo(48);
        lfo.Run(2500);
        lfo.RequestTrigger(turns);
        lfo.Run(100);
        lfo.GetParamsVis();
        const float last = lfo.Run(100).left.back();
        const LfoTravel travel = lfo.GetParamsVis().travel[LfoLeft];
        // The position wraps at two turns, and the floor brings negative ones into range as well:
        // 3.75 and -0.25 both show as 1.85.
        const double shown = turns + 0.1 - 2 * std::floor((turns + 0.1) / 2); // turns modulo 2
        EXPECT_NEAR(travel.refreshPos, shown, 1e-6) << turns;
        EXPECT_NEAR(RaisedCosine(travel.refreshPos + travel.advance), last, 1e-5) << turns;
    }
}

} // namespace
} // namespace Quarnel::Test
