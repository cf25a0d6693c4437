/*
 * Sets controls on the rig's engine, runs a stretch of samples and compares what the engine offers
 * for drawing: filter ranges, meter levels and history rows. Ranges and meters depend on the
 * samples run since an earlier look, so the order of runs and reads matters throughout. Expected
 * numbers are worked out from the control values and the run length.
 */
#include "tests/dsp/engine/EngineRig.h"

#include <gtest/gtest.h>

namespace Quarnel::Test {
namespace {

using Rig = EngineRig;

// Returns a copy, so that levels read before a run can be compared with those read after it.
LedLevels LevelsOf(const Rig& rig) {
    LedLevels levels;
    rig.engine.CopyLedLevels(levels);
    return levels;
}

TEST(ResFiltDisplay, TheResponseShowsTheControlsAndTheSweepSinceTheLastLook) {
    Rig rig;
    ResFilt& engine = rig.engine;
    engine.SetSpread(12);
    engine.SetLpRes(120);
    engine.SetLpSafeRes(true);
    engine.SetMix(0.5f);
    engine.SetLfo1Active(true);
    engine.GetLfo1().SetFreqHz(10);
    rig.Route(ModSource::Lfo1, ModDest::LpFreq, 24);
    rig.Route(ModSource::Lfo1, ModDest::HpRes, 50);
    // One full LFO cycle at 10 Hz, so both ends of the sweep are reached. The LFO spans -0.5 to
    // 0.5, which makes a depth of 24 a swing of 12 semitones either way.
    rig.Run(Rig::Samples(0.1));

    StageView low, high, again;
    MiscView misc;
    engine.GetVisualiserData(&low, &high, &misc);
    EXPECT_NEAR(low.cutoffHz, 500, 0.01);
    EXPECT_NEAR(high.cutoffHz, 200, 0.01);
    // The range covers both channels: the spread puts them at 500 and 2000 Hz, and the sweep adds
    // an octave on either side.
    EXPECT_NEAR(low.minCutoffHz, 250, 0.1);
    EXPECT_NEAR(low.maxCutoffHz, 4000, 0.1);
    EXPECT_EQ(low.resonance, 0.9f);
    // The swing of 0.25 either way starts from 0, so its lower half is cut off.
    EXPECT_EQ(high.minResonance, 0);
    EXPECT_NEAR(high.maxResonance, 0.25, 1e-4);
    EXPECT_TRUE(low.active && low.safeRes && !high.active);
    EXPECT_EQ(misc, (MiscView{0.5f, 1, Routing::Serial}));

    // No samples ran in between, so the last range must stay.
    engine.GetVisualiserData(&again, &high, &misc);
    EXPECT_EQ(again, low);

    // The LFO is back at its top.
    rig.Route(ModSource::Lfo1, ModDest::Post, -100);
    // One sample starts a new range: its low edge is 500 Hz raised by an octave, and the old 250
    // Hz is gone. The gains see the LFO as 1 here, so a depth of -100 shuts the output.
    rig.Run(1);
    engine.GetVisualiserData(&low, &high, &misc);
    EXPECT_NEAR(low.minCutoffHz, 1000, 0.1);
    EXPECT_LT(misc.peak, 0.01);
}

TEST(ResFiltDisplay, MetersRiseAtOnceAndFallAtTheirOwnPace) {
    Rig rig;
    ResFilt& engine = rig.engine;
    engine.SetPad(1);
    engine.SetMidiActive(true);
    engine.SetLfo1Active(true);
    engine.GetLfo1().SetFreqHz(1000);
    engine.NoteOn(60, 127);
    rig.Run(Rig::Block, Rig::Buzz, Rig::Constant(-0.125));
    const LedLevels risen = LevelsOf(rig);

    engine.SetLfo1Active(false);
    // The key stays down, yet the MIDI meter must fall: it shows the note event, not the held key.
    rig.Run(Rig::Samples(0.1), Rig::Constant(0));
    const LedLevels fallen = LevelsOf(rig);

    struct Case {
        Meter meter;
        double level, timeConstant;
    };
    // In 0.1 s a slow meter keeps exp(-0.1 * pi), about 73%, so the input falls from 0.5 to 0.365.
    // A fast one keeps about 8%.
    constexpr double Slow = 1 / std::numbers::pi, Fast = Slow / 8;
    for (const Case c : {Case{Meter::Input, 0.5, Slow},
                         {Meter::SideChain, 0.125, Slow},
                         {Meter::HighPass, 0, Slow},
                         {Meter::Lfo1Max, 1, Fast},
                         {Meter::Lfo1Min, -1, Fast},
                         {Meter::Midi, 1, Slow}}) {
        EXPECT_NEAR(risen[c.meter].Left(), c.level, 1e-4) << static_cast<int>(c.meter);
        EXPECT_NEAR(fallen[c.meter].Right(), c.level * std::exp(-0.1 / c.timeConstant), 1e-4);
    }
    EXPECT_EQ(risen[Meter::LowPass].Left(), Probe::Level);

    engine.Reset();
    EXPECT_EQ(LevelsOf(rig)[Meter::Input].Left(), 0);
}

TEST(ResFiltDisplay, AHistorySpansOneBarOrSixteenSeconds) {
    // A bar is four beats, 2 s at 120 bpm. At 10 bpm it would take 24 s, so the limit of 16 s
    // applies.
    for (const auto& [bpm, span] : {std::pair{120.0, 2.0}, {240.0, 1.0}, {10.0, 16.0}}) {
        Rig rig;
        rig.engine.SetTempo(bpm, 1 / bpm);
        rig.engine.SetFmActive(true);
        rig.engine.SetEnv1Active(true);
        rig.Run(Rig::Samples(1.1), Rig::Constant(0));
        // At 240 bpm the run outlasts the span, so the position has wrapped and stands a tenth of
        // the way in.
        const int expected = static_cast<int>(1.1 / span * HistoryRows) % HistoryRows;
        EXPECT_EQ(rig.engine.GetFmHistoryPos(), expected) << bpm;
        EXPECT_EQ(rig.engine.GetEnvHistoryPos(), expected) << bpm;

        rig.engine.ResetHistories();
        EXPECT_EQ(rig.engine.GetFmHistoryPos() + rig.engine.GetEnvHistoryPos(), 0);
    }
}

TEST(ResFiltDisplay, HistoriesHoldTheExtremesAndAResetSparesTheEnvelopes) {
    Rig rig;
    ResFilt& engine = rig.engine;
    engine.SetFmActive(true);
    engine.SetEnv2Active(true);
    engine.GetEnv2().SetSens(100);
    rig.Run(Rig::Samples(0.1), [](int n) { return n % 2 == 0 ? 0.25 : -0.5; });

    // The row before the position is the last complete one. The index is kept because it is used
    // again after the reset, where the envelope row must still be there.
    const int last = engine.GetFmHistoryPos() - 1;
    EXPECT_EQ(engine.GetFmHistory()[last], (HistoryRow{0.25f, -0.5f}));
    EXPECT_EQ(engine.GetEnvHistory1()[last], HistoryRow{});
    EXPECT_NEAR(engine.GetEnvHistory2()[last].min, 1, 1e-6);
    EXPECT_NEAR(LevelsOf(rig)[Meter::Fm].Left(), 0.5, 0.01);
    EXPECT_NEAR(LevelsOf(rig)[Meter::Envelopes].Right(), 1, 0.1);

    engine.Reset();
    EXPECT_EQ(engine.GetFmHistory(), History{});
    EXPECT_NEAR(engine.GetEnvHistory2()[last].max, 1, 1e-6);
}

} // namespace
} // namespace Quarnel::Test
