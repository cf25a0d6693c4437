/*
 * Plays keys and moves controls, then reads from the logged cutoffs how many semitones the filter
 * has moved and how fast. A run of one sample shows what happens at once, a longer one where the
 * glide ends. Key 69 is the neutral key, so a tracked key transposes by its distance from 69. The
 * later tests use the same reading to watch envelopes, which here act on the cutoff as well.
 */
#include "tests/dsp/engine/EngineRig.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>

namespace Quarnel::Test {
namespace {

using Rig = EngineRig;
// In seconds. A pole's time constant is a quarter of it, 25 ms.
constexpr float GlideTime = 0.1f;

void SetGlide(Rig& rig, GlideMode mode) {
    rig.engine.SetGlideMode(static_cast<int>(mode));
    rig.engine.SetGlideTime(GlideTime);
}

// Key tracking needs MIDI to be active as well; on its own it moves nothing.
void TrackKeys(Rig& rig) {
    rig.engine.SetMidiActive(true);
    rig.engine.SetLpKeyTrack(true);
}

TEST(ResFiltGlide, ANewEngineStartsAtItsTargets) {
    Rig rig;
    SetGlide(rig, GlideMode::TwoPole);
    TrackKeys(rig);
    rig.engine.SetGlideTrack(true);
    rig.engine.SetLpFreq(Rig::Pitch(20000));
    rig.engine.SetShift(-12);
    rig.engine.NoteOn(57, 100);
    // All controls are set before the first sample, so there is no earlier value to glide from.
    // 20000 Hz is halved by the shift and again by key 57, 12 below 69, which gives 5000 Hz from
    // the first sample on.
    rig.Run(Rig::Samples(0.02));
    for (const Pair cutoff : rig.lowPass.cutoff)
        ASSERT_NEAR(cutoff.Left(), 5000, 0.01);
}

TEST(ResFiltGlide, EachPoleHasATimeConstantOfAQuarterOfTheGlideTime) {
    // The share of a step that is done after two time constants. The step is tiny, so that two poles do not hurry.
    struct Case {
        GlideMode mode;
        bool stepShiftSpread;
        double done;
    };
    // One pole leaves exp(-2) undone after two time constants, so 0.865 is done. Two in a row
    // leave (1 + 2) * exp(-2), so 0.594 is done. With the last flag set, shift and spread skip the
    // glide altogether.
    const Case cases[] = {
        {GlideMode::Off, false, 1},
        {GlideMode::OnePole, false, 1 - std::exp(-2)},
        {GlideMode::TwoPole, false, 1 - 3 * std::exp(-2)},
        {GlideMode::TwoPole, true, 1},
    };
    for (const Case& c : cases) {
        constexpr float Step = 0.05f;
        Rig rig;
        SetGlide(rig, c.mode);
        rig.engine.SetStepShSp(c.stepShiftSpread);
        // Settles the engine on its starting values. Without this run the step would count as the
        // start and be taken at once.
        rig.Run(1);
        rig.engine.SetShift(Step);
        rig.Run(1);
        EXPECT_NEAR(rig.RunTransposition(Rig::Samples(GlideTime / 2)) / Step, c.done, 1e-3) << &c - cases;
        // Five glide times are 20 time constants, by which the remainder is far below the
        // tolerance.
        EXPECT_NEAR(rig.RunTransposition(Rig::Samples(5 * GlideTime)), Step, 1e-5);
    }
}

TEST(ResFiltGlide, TwoPolesHurryOverALongLeap) {
    Rig rig;
    SetGlide(rig, GlideMode::TwoPole);
    rig.Run(1);
    rig.engine.SetLpFreq(Rig::Pitch(16000));
    rig.Run(1);
    rig.Run(Rig::Samples(GlideTime / 4));

    double first = Rig::Pitch(1000), second = first;
    // The log holds the last run alone. The extra pass of the loop stands for the single sample
    // that was run just before it, after the leap.
    for (std::size_t i = 0; i <= rig.lowPass.cutoff.size(); ++i) {
        // The hurry is 0.005 a sample at 44.1 kHz, and as much a second at other rates.
        const double hurry = 0.005 * 44100 / Rig::Rate;
        // The gap between the poles speeds up both of them. At 48 kHz the plain coefficient is
        // about 0.00083 and the hurry 0.0046, so a gap of a fifth of the range more than doubles
        // the speed. The gap is taken before either pole moves, and the second pole then follows
        // the new value of the first.
        const double k = 1 - std::exp(-4 / (GlideTime * Rig::Rate)) + hurry * (first - second) / Rig::RangeSemitones;
        first += (Rig::Pitch(16000) - first) * k;
        second += (first - second) * k;
    }
    EXPECT_NEAR(Rig::Pitch(rig.lowPass.cutoff.back().Left()), second, 1e-3);
}

TEST(ResFiltGlide, KeysMoveOnlyTheStagesThatTrackThem) {
    Rig rig;
    SetGlide(rig, GlideMode::TwoPole);
    rig.engine.SetHpActive(true);
    rig.engine.SetLpKeyTrack(true);
    rig.engine.SetKeyTrack(50);
    rig.engine.NoteOn(93, 100);
    EXPECT_NEAR(rig.RunTransposition(1), 0, 1e-4) << "MIDI is off";

    rig.engine.SetMidiActive(true);
    // Key 45 is 24 below the neutral key, and tracking at 50% halves that to -12. The high-pass
    // does not track and stays at its 100 Hz.
    rig.engine.NoteOn(45, 100);
    EXPECT_NEAR(rig.RunTransposition(1), -12, 1e-4) << "at once, as key tracking is not set to glide";
    EXPECT_NEAR(rig.highPass.cutoff[0].Left(), 100, 1e-3);

    rig.engine.SetLfo2Active(true);
    rig.engine.SetLfo2KeyTrack(true);
    rig.engine.GetLfo2().SetFreqHz(8);
    rig.Run(1);
    // The LFO rate follows the key by the same 50%: an octave down turns 8 Hz into 4 Hz.
    EXPECT_NEAR(rig.engine.GetLfo2().GetRateHz(), 4, 1e-5);

    // A reset also forgets the key, so the transposition returns to 0 although no key was
    // released.
    rig.engine.Reset();
    EXPECT_NEAR(rig.RunTransposition(1), 0, 1e-4);
}

TEST(ResFiltGlide, TheNewestHeldKeyRulesAndLegatoTiesOverlappingNotes) {
    // Keys go down (+) and up (-) one by one. What the last event does: the key it leads to, and how.
    struct Case {
        // With legato, an overlapping note glides without a trigger, while a detached one jumps
        // and triggers. Without it, every change of the ruling key after the first does both.
        // Releasing a key that does not rule changes nothing, and after the last release the pitch
        // stays where it was.
        bool legato;
        const char* events;
        int key;
        bool glides, triggers;
    };
    // clang-format off
    const Case cases[] = {
        {true,  "+60",                 60, false, true},
        {true,  "+60 -60 +64",         64, false, true},
        {true,  "+60 +64",             64, true,  false},
        {true,  "+60 +64 -64",         60, true,  false},
        {true,  "+60 +64 -64 -60",     60, false, false},
        {false, "+60 -60 +64",         64, true,  true},
        {false, "+60 +64 -64",         60, true,  true},
        {false, "+60 +64 -60",         64, false, false},
        {false, "+60 +62 +64 -62 -64", 60, true,  true},
        {false, "+60 -72",             60, false, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.events);
        Rig rig;
        SetGlide(rig, GlideMode::OnePole);
        TrackKeys(rig);
        ResFilt& engine = rig.engine;
        engine.SetGlideTrack(true);
        engine.SetLegato(c.legato);
        // The resonance shows an LFO that starts at 1 and is at 0.5 or less whenever an event comes.
        engine.SetLfo1Active(true);
        engine.GetLfo1().SetFreqHz(0.25f);
        engine.GetLfo1().SetUni(true);
        engine.GetLfo1().SetMidi(true);
        rig.Route(ModSource::Lfo1, ModDest::LpRes, 100);
        // Lets the LFO run a quarter of its cycle away from the top, so that a restart can be told
        // from an LFO that was merely left alone.
        rig.Run(Rig::Rate);

        double atOnce = 0, inTheEnd = 0, lfo = 0;
        std::istringstream events(c.events);
        // The signs are read as part of the numbers, so a release arrives as a negative key. Every
        // pass overwrites the three results, which leaves those of the last event.
        for (int key; events >> key;) {
            key > 0 ? engine.NoteOn(key, 100) : engine.NoteOff(-key);
            atOnce = rig.RunTransposition(1);
            lfo = rig.lowPass.resonance[0].Left();
            // 0.7 s is 28 time constants of the glide, so each event starts from a settled pitch.
            inTheEnd = rig.RunTransposition(Rig::Samples(0.7));
        }
        EXPECT_NEAR(inTheEnd, c.key - 69, 1e-3);
        // A glide has barely begun after one sample and is still more than a semitone from its
        // end; a jump is already there.
        EXPECT_EQ(std::abs(atOnce - inTheEnd) > 1, c.glides);
        EXPECT_EQ(lfo > 0.999, c.triggers);
    }
}

TEST(ResFiltGlide, AGatedEnvelopeLastsUntilTheLastKeyIsUp) {
    Rig rig;
    ResFilt& engine = rig.engine;
    engine.SetMidiActive(true);
    engine.SetEnv2Active(true);
    engine.GetEnv2().SetSource(static_cast<int>(EnvSource::Midi));
    engine.GetEnv2().SetSens(50);
    engine.GetEnv2().SetRelease(0.01);
    rig.Route(ModSource::Env2, ModDest::LpFreq, 12);
    rig.Run(Rig::Block);

    engine.NoteOn(60, 127);
    engine.NoteOn(64, 127);
    EXPECT_NEAR(rig.RunTransposition(Rig::Samples(0.1)), 12, 0.01);
    // The other key is still held, so the gate stays open and the envelope keeps its full 12
    // semitones. Key tracking is off, so none of this comes from the keys themselves.
    engine.NoteOff(64);
    EXPECT_NEAR(rig.RunTransposition(Rig::Samples(0.1)), 12, 0.01);
    engine.NoteOff(60);
    EXPECT_LT(rig.RunTransposition(Rig::Samples(0.1)), 0.2);
}

// A slow attack rises by less than the silence level in its first sample or two, which an event may cut off from the
// rest of the note.
TEST(ResFiltGlide, ASlowAttackRisesThroughAnEventASampleAfterItsNote) {
    struct Case {
        EnvMode mode;
        bool legato;
        int gap, velocity;
    };
    const Case cases[] = {
        {EnvMode::Gate, false, 1, 64}, {EnvMode::Gate, false, 2, 30}, {EnvMode::Gate, true, 1, 64},
        {EnvMode::Trig, false, 1, 64}, {EnvMode::Lag, false, 1, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << &c - cases);
        // The transposition after half a second, without and with an event that splits the block after the note.
        std::array<double, 2> rise{};
        // Both passes last the same time after the note, so an event that leaves the attack alone
        // must give the same rise. The flag doubles as the index of the result.
        for (const bool split : {false, true}) {
            Rig rig;
            ResFilt& engine = rig.engine;
            engine.SetMidiActive(true);
            engine.SetLegato(c.legato);
            engine.SetEnv2Active(true);
            engine.GetEnv2().SetSource(static_cast<int>(EnvSource::Midi));
            engine.GetEnv2().SetMode(static_cast<int>(c.mode));
            engine.GetEnv2().SetSens(50);
            engine.GetEnv2().SetAttack(5);
            rig.Route(ModSource::Env2, ModDest::LpFreq, 48);
            rig.Run(Rig::Block);

            engine.NoteOn(60, c.velocity);
            int left = Rig::Samples(0.5);
            // A key that was never down, or a second one that the first ties to.
            if (split) {
                rig.Run(c.gap);
                // Keeps the total at half a second; otherwise the split pass would be read later
                // in the attack.
                left -= c.gap;
                c.legato ? engine.NoteOn(64, c.velocity) : engine.NoteOff(72);
            }
            rise[split] = rig.RunTransposition(left);
        }
        // Guards the comparison below, which two envelopes that never rose would pass too.
        EXPECT_GT(rise[0], 1);
        EXPECT_NEAR(rise[1], rise[0], 1e-3);
    }
}

TEST(ResFiltGlide, KeysStillTrackWhenMoreAreHeldThanThereAreVoices) {
    Rig rig;
    TrackKeys(rig);
    for (int note = 0; note < 200; ++note) {
        // No key is released, and the 24 keys come round more than eight times, so held keys are
        // also pressed again. The newest must rule at once each time: note 199 is key 64, hence
        // -5.
        const int key = 57 + note % 24;
        rig.engine.NoteOn(key, 100);
        ASSERT_NEAR(rig.RunTransposition(1), key - 69, 1e-4) << note;
    }
}

} // namespace
} // namespace Quarnel::Test
