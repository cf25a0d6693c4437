/*
 * Checks the whole signal path of ResFilt: gains, routing, ramps, switching of stages and
 * circuits, silence, broken input, allocations and threads. Most tests use a Rig whose stages are
 * probes that apply a plain gain and log their input, cutoff, resonance and settlings, so the
 * chain around the circuits can be measured exactly. Tests that depend on the sound of a circuit
 * ask for the real ones. Settings go to the engine first and take effect in the next run, and the
 * logs read afterwards describe that run alone.
 */
#include "tests/dsp/engine/EngineRig.h"
#include "tests/support/Allocations.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <set>
#include <thread>
#include <utility>

namespace Quarnel::Test {
namespace {

using Rig = EngineRig;
constexpr int Serial = 0, Parallel = 1;

// Switches on all sources and the high-pass, and routes each source to each destination, so that a
// test passes through as much of the engine as it can.
void UseEverySource(Rig& rig) {
    ResFilt& engine = rig.engine;
    for (const auto activate : {&ResFilt::SetHpActive, &ResFilt::SetLfo1Active, &ResFilt::SetLfo2Active,
                                &ResFilt::SetEnv1Active, &ResFilt::SetEnv2Active, &ResFilt::SetFmActive})
        (engine.*activate)(true);
    engine.GetLfo1().SetFreqHz(3);
    engine.GetLfo2().SetFreqHz(5);
    engine.GetEnv1().SetRelease(0.02);
    engine.GetEnv2().SetSource(static_cast<int>(EnvSource::InSideChain));
    engine.GetEnv2().SetMode(static_cast<int>(EnvMode::Lag));
    for (int dest = 0; dest < ModDestCount; ++dest)
        for (int source = 0; source < ModSourceCount; ++source)
            rig.Route(static_cast<ModSource>(source), static_cast<ModDest>(dest), 2);
}

TEST(ResFiltChain, GainsAddUpAsTheRoutingSays) {
    // The low-pass probe halves its input and the high-pass probe quarters it; both are driven by 20 dB.
    struct Case {
        int routing;
        bool highPass, lowPass;
        float pre, post, mix;
        int pad;
        double intoLowPass, out;
    };
    // clang-format off
    const Case cases[] = {
        {Serial,   false, true,  1,    1, 1,     2, 10,  0.5},
        {Serial,   true,  true,  1,    1, 1,     2, 2.5, 0.125},
        {Serial,   true,  false, 1,    1, 1,     2, 0,   0.25},
        {Serial,   false, false, 0.5f, 3, 1,     2, 0,   1.5},
        {Parallel, false, true,  1,    1, 1,     2, 10,  0.5},
        {Parallel, true,  true,  0.5f, 1, 1,     2, 5,   0.375},
        {Parallel, true,  false, 1,    1, 1,     2, 0,   0.25},
        {Parallel, false, false, 0.5f, 3, 1,     2, 0,   1.5},
        {Serial,   false, true,  1,    1, 1,     0, 40,  0.5},   // +12 dB into the circuits and -12 dB after them
        {Serial,   false, true,  1,    1, 1,     4, 2.5, 0.5},
        {Serial,   false, true,  2,    3, 0,     1, 40,  2},     // the dry side has the pad, and no other gain
        {Serial,   false, true,  1,    1, 0.25f, 2, 10,  0.875},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        Rig rig;
        rig.lowPass.gain = 0.5;
        rig.highPass.gain = 0.25;
        rig.engine.SetLpDrive(20);
        rig.engine.SetHpDrive(20);
        rig.engine.SetRouting(c.routing);
        rig.engine.SetHpActive(c.highPass);
        rig.engine.SetLpActive(c.lowPass);
        rig.engine.SetPre(c.pre);
        rig.engine.SetPost(c.post);
        rig.engine.SetMix(c.mix);
        rig.engine.SetPad(c.pad);

        // From the very first sample, as nothing ramps or fades in a new engine.
        for (const float gain : rig.RunGain(100))
            ASSERT_NEAR(gain, c.out, 1e-3);
        // The first input divided by the first test sample is the gain in front of the circuit. A
        // stage that is off has logged nothing, which counts as 0.
        EXPECT_NEAR(rig.lowPass.input.empty() ? 0 : rig.lowPass.input[0].Left() / Rig::Buzz(0), c.intoLowPass, 1e-4);
        EXPECT_EQ(rig.highPass.input.empty(), !c.highPass);
    }
}

// The new value is reached on the last sample of the next sub-block, however short that is. With 7
// samples the gain goes from 1 to 3 in steps of 2/7. The cutoff ramps in pitch, so halfway through
// an octave it is at 1000 * sqrt(2).
TEST(ResFiltChain, ControlsRampAcrossOneSubBlockOfAnyLength) {
    for (const int count : {1, 7, Rig::Block}) {
        Rig rig;
        // Without this block there would be no old value to ramp from, and the new ones would
        // apply at once.
        rig.Run(Rig::Block);
        rig.engine.SetPost(3);
        rig.engine.SetLpRes(50);
        rig.engine.SetShift(12);
        const std::vector<float> gain = rig.RunGain(count);
        for (int i = 0; i < count; ++i) {
            const double share = (i + 1.0) / count;
            EXPECT_NEAR(gain[i], 1 + 2 * share, 1e-3);
            EXPECT_NEAR(rig.lowPass.resonance[i].Left(), 0.5 * share, 1e-6);
            EXPECT_NEAR(rig.lowPass.cutoff[i].Left(), 1000 * std::exp2(share), 0.01);
        }
        // One more sample shows that the ramp stays on its target.
        rig.Run(1);
        EXPECT_EQ(rig.lowPass.resonance[0].Left(), 0.5);
    }
}

TEST(ResFiltChain, SwitchingAStageFadesOverFiveMilliseconds) {
    for (const int routing : {Serial, Parallel}) {
        for (const auto setActive : {&ResFilt::SetLpActive, &ResFilt::SetHpActive}) {
            // A stage that inverts the signal makes the largest step there is, from a gain of 1 to one of -1.
            Rig rig;
            rig.lowPass.gain = rig.highPass.gain = -1;
            rig.engine.SetRouting(routing);
            rig.engine.SetLpDrive(24);
            rig.engine.SetHpDrive(24);
            rig.engine.SetLpActive(false);
            float previous = rig.RunGain(Rig::Block).back();

            for (const bool on : {true, false}) {
                (rig.engine.*setActive)(on);
                const std::vector<float> gain = rig.RunGain(Rig::Samples(0.03));
                for (const float next : gain) {
                    // A straight line from 1 to -1 over 5 ms moves by 2 / Samples(0.005) per
                    // sample, and the rest is tolerance. `previous` lives on across the switches,
                    // so a jump on the very first sample is caught too.
                    ASSERT_LE(std::abs(next - previous), 2.1 / Rig::Samples(0.005));
                    previous = next;
                }
                // Half-way along the line, delayed by two poles of 0.8 ms.
                EXPECT_NEAR(gain[Rig::Samples(0.0025 + 0.0016)], 0, 0.05);
                EXPECT_NEAR(gain.back(), on ? -1 : 1, 1e-3);
            }
        }
    }
}

TEST(ResFiltChain, NoCircuitClicksWhenItsStageIsSwitched) {
    for (int circuit = 0; circuit < CircuitTypeCount; ++circuit) {
        for (const auto setActive : {&ResFilt::SetLpActive, &ResFilt::SetHpActive}) {
            Rig rig(Rig::Circuits::Real);
            rig.engine.SetLpCircuit(circuit);
            rig.engine.SetHpCircuit(circuit);
            rig.engine.SetLpFreq(Rig::Pitch(100));
            rig.engine.SetHpFreq(Rig::Pitch(400));
            rig.engine.SetLpActive(false);

            // The sine moves by at most 0.0033 a sample, and each switch comes at one of its crests.
            const Rig::Signal sine = Rig::Sine(100, 0.25);
            // 2.5 ms are a quarter of the sine's period, which ends on a crest. The 35 ms after
            // each switch are three and a half periods and so end on the next crest.
            float previous = rig.Run(Rig::Samples(0.0025), sine).back();
            for (const bool on : {true, false, true}) {
                (rig.engine.*setActive)(on);
                for (const float next : rig.Run(Rig::Samples(0.035), sine))
                    ASSERT_LT(std::abs(next - std::exchange(previous, next)), 0.005) << "circuit " << circuit;
            }
        }
    }
}

// The circuit and the number of poles are separate settings, but share one fade. A change that
// comes during it is held back, and once it is over a single new circuit starts with the latest of
// both: in the last case the type from the first step and the four poles from the second.
TEST(ResFiltChain, ASwitchThatComesWhileACircuitFadesInWaitsForIt) {
    using Step = std::function<void(ResFilt&)>;
    const auto circuit = [](CircuitType type) { return [=](ResFilt& e) { e.SetLpCircuit(static_cast<int>(type)); }; };
    const auto poles = [](bool four) { return [=](ResFilt& e) { e.SetLp4Pole(four); }; };
    struct Case {
        Step first, second;
        CircuitType type;
        int poles;
    };
    for (const Case& c : {Case{circuit(CircuitType::SmpHd), circuit(CircuitType::PrdHd), CircuitType::PrdHd, 2},
                          {poles(true), poles(false), CircuitType::Ms2Hd, 2},
                          {circuit(CircuitType::SmpHd), poles(true), CircuitType::SmpHd, 4}}) {
        Rig rig;
        rig.engine.SetLpCircuit(static_cast<int>(CircuitType::Ms2Hd));
        rig.Run(Rig::Block);
        c.first(rig.engine);
        // This block starts the fade for the first step, so the second one arrives in the middle
        // of it.
        rig.Run(Rig::Block);
        c.second(rig.engine);
        rig.Run(Rig::Samples(0.005));
        EXPECT_EQ(rig.lowPass.settlings.size(), 0u) << "the second switch waits";
        rig.Run(Rig::Samples(0.03));
        ASSERT_EQ(rig.lowPass.settlings.size(), 1u);
        EXPECT_EQ(std::pair(rig.lowPass.type, rig.lowPass.poles), std::pair(c.type, c.poles));
    }
}

// A circuit that has only been emptied by a reset is far from its resting point, and would thump if it were heard.
TEST(ResFiltChain, OnlyACircuitThatWasPlayingFadesOut) {
    for (const bool reset : {false, true}) {
        Rig rig;
        rig.Run(Rig::Block);
        if (reset)
            rig.engine.Reset();
        rig.engine.SetLpCircuit(static_cast<int>(CircuitType::PrdHd));
        rig.Run(Rig::Block);
        // During a fade the old and the new circuit both log their input, which gives two blocks.
        // After a reset the new one runs alone.
        EXPECT_EQ(rig.lowPass.input.size(), (reset ? 1u : 2u) * Rig::Block)
            << "circuits that ran, after a reset " << reset;
    }
}

// Into a circuit that changes nothing, the gain stays at 1 while the drive moves by 24 dB.
TEST(ResFiltChain, ThePadDrivesTheCircuitsAndTakesTheGainBackAllTheWay) {
    Rig rig;
    rig.Run(Rig::Block);
    rig.engine.SetPad(0);
    for (const float gain : rig.RunGain(Rig::Samples(0.03)))
        ASSERT_NEAR(gain, 1, 1e-3);
    // The test signal swings between plus and minus 0.25, and a pad of 0 raises it by 12 dB, a
    // factor of 4.
    EXPECT_NEAR(std::abs(rig.lowPass.input.back().Left()), 4 * 0.25, 1e-3);
}

TEST(ResFiltChain, DcPassesThreeBlockersInSeriesAndTwoInParallel) {
    for (const int routing : {Serial, Parallel}) {
        Rig rig;
        rig.engine.SetRouting(routing);
        const std::vector<float> out = rig.Run(Rig::Rate, Rig::Constant(1));
        for (const double seconds : {0.1, 0.3, 0.9}) {
            const double x = std::numbers::pi * seconds;
            // The step response of two or three equal first-order high-passes in a row. With x =
            // pi * t their corner is at 0.5 Hz. After 0.3 s x is 0.942, which gives about -0.172
            // in series and 0.022 in parallel.
            const double stepResponse = std::exp(-x) * (routing == Serial ? 1 - 2 * x + x * x / 2 : 1 - x);
            EXPECT_NEAR(out[Rig::Samples(seconds)], stepResponse, 1e-3);
        }
    }
}

// On silence the circuits run for one more block and then rest. From a resonance of 100 a stage
// could oscillate by itself and has to go on, and this is decided for each stage separately: the
// high-pass rests while the low-pass runs.
TEST(ResFiltChain, SilenceSparesTheCircuitsUnlessTheyCouldOscillate) {
    Rig rig;
    rig.engine.SetHpActive(true);
    rig.engine.SetLpRes(99);
    rig.Run(10 * Rig::Block, Rig::Constant(0));
    EXPECT_EQ(rig.lowPass.input.size(), Rig::Block);
    EXPECT_EQ(rig.highPass.input.size(), Rig::Block);

    rig.engine.SetLpRes(100);
    rig.Run(10 * Rig::Block, Rig::Constant(0));
    EXPECT_EQ(rig.lowPass.input.size(), 10 * Rig::Block);
    EXPECT_TRUE(rig.highPass.input.empty());

    // Even a signal of 1e-5 wakes a resting stage within the block it arrives in.
    rig.Run(Rig::Block, Rig::Sine(1000, 1e-5));
    EXPECT_EQ(rig.highPass.input.size(), Rig::Block);
}

// Sparing the circuits on silence must not cut off a tail that still rings.
TEST(ResFiltChain, ACircuitRingsOutAndOscillatesFromTheNoiseAlone) {
    Rig rig(Rig::Circuits::Real);
    rig.engine.SetLpCircuit(static_cast<int>(CircuitType::OsrHd));
    rig.engine.SetLpRes(90);
    rig.Run(Rig::Samples(0.05), Rig::Sine(1000, 0.01));
    rig.Run(4 * Rig::Block, Rig::Constant(0));
    EXPECT_GT(PeakOf(rig.Run(Rig::Block, Rig::Constant(0))), 1e-3);

    // The reset removes the tail, so what is heard half a second later has grown out of the
    // engine's own noise.
    rig.engine.Reset();
    rig.engine.SetLpRes(125);
    rig.Run(Rig::Rate / 2, Rig::Constant(0));
    EXPECT_GT(PeakOf(rig.Run(Rig::Block, Rig::Constant(0))), 0.05);
}

TEST(ResFiltChain, OnlyANewlyChosenCircuitIsSettled) {
    Rig rig;
    rig.engine.SetLpRes(125);
    rig.engine.SetSpread(12);
    rig.Run(Rig::Block);
    // Two changes before the next run lead to one settling, not two.
    rig.engine.SetLpCircuit(static_cast<int>(CircuitType::PrdHd));
    rig.engine.SetLp4Pole(true);
    rig.Run(3 * Rig::Block);

    ASSERT_EQ(rig.lowPass.settlings.size(), 1u);
    EXPECT_TRUE(rig.highPass.settlings.empty());
    const StageLog::Settling& settling = rig.lowPass.settlings[0];
    EXPECT_EQ(settling.type, CircuitType::PrdHd);
    EXPECT_EQ(settling.poles, 4);
    // A spread of 12 semitones puts the channels an octave below and above 1000 Hz.
    EXPECT_NEAR(settling.cutoff.Left(), 500, 0.01);
    EXPECT_NEAR(settling.cutoff.Right(), 2000, 0.01);
    // A new circuit is settled at 0.9 at most, although the resonance is set to 1.25, where it
    // could oscillate.
    EXPECT_EQ(settling.resonance.Left(), 0.9);
    EXPECT_EQ(rig.lowPass.type, CircuitType::PrdHd);
    EXPECT_EQ(rig.lowPass.poles, 4);

    // Setting the rate it already has, or a rate of 0, leaves the circuits alone. A real change
    // settles them again.
    for (const double rate : {double{Rig::Rate}, 0.0, 96000.0}) {
        rig.engine.SetSampleRate(rate, Rig::Block, 1);
        rig.Run(Rig::Block);
        EXPECT_EQ(rig.highPass.settlings.size(), rate == 96000 ? 1u : 0u) << rate;
    }

    // The index just past the last circuit selects none. As the probe is silent now, a gain of 1
    // shows that the signal goes around it.
    rig.lowPass.gain = 0;
    rig.engine.SetLpCircuit(CircuitTypeCount);
    EXPECT_NEAR(rig.RunGain(Rig::Samples(0.02)).back(), 1, 0.01);
}

// A sample far beyond any signal, finite or not, is a fault upstream. Taken as it is, one of 1e30 would hold the DC
// blockers, and so the circuits, off their operating point for some twenty seconds.
TEST(ResFiltChain, SamplesThatAreNotFiniteOrFarBeyondFullScaleLeaveNoTrace) {
    using Limits = std::numeric_limits<double>;
    const double largest = std::numeric_limits<float>::max();
    for (const double bad : {Limits::quiet_NaN(), Limits::infinity(), -Limits::infinity(), 1e30, -largest}) {
        SCOPED_TRACE(bad);
        Rig clean(Rig::Circuits::Real), hit(Rig::Circuits::Real);
        UseEverySource(clean);
        UseEverySource(hit);
        const Rig::Signal sine = Rig::Sine(400, 0.25);
        // One bad sample in both inputs, well inside the first run.
        const Rig::Signal broken = [&](int n) { return n == 1000 ? bad : sine(n); };
        clean.Run(Rig::Samples(0.1), sine, sine);
        // A NaN would spread through any filter that stored it, so the peak is checked while the
        // bad sample passes and the sound is compared afterwards.
        EXPECT_LT(PeakOf(hit.Run(Rig::Samples(0.1), broken, broken)), 1);

        const std::vector<float> expected = clean.Run(500, sine, sine), out = hit.Run(500, sine, sine);
        // Makes sure that the comparison is made on a signal and not on silence.
        ASSERT_GT(PeakOf(expected), 0.05);
        for (std::size_t i = 0; i < out.size(); ++i)
            ASSERT_NEAR(out[i], expected[i], 1e-3);
        LedLevels levels;
        hit.engine.CopyLedLevels(levels);
        // A NaN in a level fails this check as well, as it compares false.
        for (const Pair level : levels.pairs)
            EXPECT_TRUE((Abs(level) < 10).All());
    }
}

TEST(ResFiltChain, NothingAllocatesOnceItIsPrepared) {
    Rig rig(Rig::Circuits::Real);
    UseEverySource(rig);
    ResFilt& engine = rig.engine;
    engine.SetMidiActive(true);
    std::array<float, Rig::Block> audio;
    // Goes through all circuits in both routings, with a note for each, and ends with a change to
    // twice the sample rate. The audio is filled anew each time because Process writes its output
    // over it.
    const auto play = [&] {
        for (int circuit = 0; circuit < CircuitTypeCount; ++circuit) {
            audio.fill(0.25f);
            engine.SetLpCircuit(circuit);
            engine.SetHpCircuit(circuit);
            engine.SetRouting(circuit % 2);
            engine.NoteOn(60 + circuit, 100);
            engine.Process(audio.data(), audio.data(), audio.data(), audio.data(), Rig::Block, 1);
        }
        engine.SetSampleRate(2 * Rig::Rate, Rig::Block, 2);
    };
    EXPECT_EQ(CountAllocations(play), 0);
}

TEST(ResFiltThreads, EnginesMadeAtOnceHaveNoiseOfTheirOwn) {
    std::array<std::vector<float>, 4> noises;
    {
        // The threads join at the end of this scope, so the noises are complete before they are
        // compared. Each thread writes to its own vector.
        std::vector<std::jthread> threads;
        for (std::vector<float>& noise : noises) {
            threads.emplace_back([&noise] {
                Rig rig(Rig::Circuits::Real);
                rig.engine.SetLpActive(false);
                rig.engine.SetEnv1Active(true);
                noise = rig.Run(Rig::Block, Rig::Constant(0));
            });
        }
    }
    // A set drops duplicates, so it keeps its full size only if no two engines made the same
    // noise.
    EXPECT_EQ(std::set(noises.begin(), noises.end()).size(), noises.size());
    // Noise A is added twice and noise B once, and each is within 1.42e-8.
    for (const std::vector<float>& noise : noises) {
        EXPECT_GT(PeakOf(noise), 1e-8);
        EXPECT_LT(PeakOf(noise), 4.3e-8);
    }
}

TEST(ResFiltThreads, TheEditorReadsWhileAudioRuns) {
    Rig rig;
    UseEverySource(rig);
    // Fills the views and histories before the editor thread reads them for the first time.
    rig.Run(Rig::Block);
    ResFilt& engine = rig.engine;

    // Declared after the rig, so it is stopped and joined before the engine is destroyed. The loop
    // tests at its end and thus looks at least once. The cutoff must read 1000 Hz all the time
    // although the shift is being modulated, since the view shows the setting without modulation.
    const std::jthread editor([&engine](const std::stop_token& stop) {
        StageView lowPass, highPass;
        MiscView misc;
        LedLevels levels;
        ModDepths depths;
        DestActive destActive;
        do {
            engine.GetVisualiserData(&lowPass, &highPass, &misc);
            engine.CopyLedLevels(levels);
            engine.CopyModDepths(depths);
            engine.CopyDestActive(destActive);
            ASSERT_NEAR(lowPass.cutoffHz, 1000, 0.01);
            ASSERT_TRUE(engine.IsSourceActive(ModSource::Fm));
            ASSERT_LE(engine.GetFmHistory()[engine.GetFmHistoryPos()].max, 0.25f);
            ASSERT_LE(engine.GetEnvHistory1()[engine.GetEnvHistoryPos()].max, 1);
        } while (!stop.stop_requested());
    });
    // This thread plays the part of the audio: it changes a depth, runs and resets while the other
    // one reads.
    for (int round = 0; round < 50; ++round) {
        rig.Route(ModSource::Fm, ModDest::Shift, static_cast<float>(round));
        rig.Run(Rig::Samples(0.02));
        engine.Reset();
    }
}

} // namespace
} // namespace Quarnel::Test
