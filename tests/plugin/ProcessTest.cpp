/*
 * Checks the audio path of the filter by what a host can observe: samples, reported latency and
 * allocations. A typical test sets factors and parameters, prepares a Rig, settles it with a
 * second of silence and renders noise. Results from different rigs are compared within NoiseFloor,
 * but exactly where the output is the delayed input. Oversampling factors are given as powers of
 * two, so 1 means 2x and 2 means 4x, and the latency is either 52 samples or 0. In a buffer, the
 * channels after the main ones are the side chain.
 */
#include "tests/plugin/Rig.h"
#include "tests/support/Allocations.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Quarnel::Test {
namespace {

// The engine adds a little noise of its own, which differs from instance to instance.
constexpr float NoiseFloor = 1e-4f;

juce::MidiBuffer Events(std::initializer_list<std::pair<int, juce::MidiMessage>> events) {
    juce::MidiBuffer midi;
    for (const auto& [position, message] : events)
        midi.addEvent(message, position);
    return midi;
}

// Gives what a pure delay makes of the audio: silence first, then the input without its tail. With
// a delay of 52 in 1200 samples, 1148 are copied.
Buffer Delayed(const Buffer& audio, int samples) {
    Buffer delayed(audio.getNumChannels(), audio.getNumSamples());
    delayed.clear();
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        delayed.copyFrom(channel, samples, audio, channel, 0, audio.getNumSamples() - samples);
    return delayed;
}

// Infinity minus itself and NaN minus itself are both NaN, which FirstDifference counts as a
// difference, so comparing the audio with itself finds a value that is not finite.
bool IsFinite(const Buffer& audio) {
    return FirstDifference(audio, audio) < 0;
}

// Each render uses a new Rig, so two results differ by no more than the engine's own noise until
// an event moves the envelope. The wheel at 30 must change nothing, and the note must be heard at
// exactly 100. It starts on channel 7 and ends on channel 1, so the channel does not matter, and a
// note-on with velocity 0 must end it just as a note-off does.
TEST(Process, ANoteStartsAndEndsOnItsSample) {
    const auto render = [](const juce::MidiBuffer& midi) {
        Rig rig;
        rig.Set({{P::MidiActive, "Yes"}, {P::Env1Active, "Yes"}, {P::Env1Source, "Midi"}, {P::Env1Attack, "0.1 mS"}});
        rig.Set({{P::Env1Release, "0.25 mS"}, {P::Cell(ModSource::Env1, ModDest::Post), "100 %"}});
        rig.Prepare();
        rig.Settle();
        return rig.Render(TestNoise(2, 1024), midi);
    };
    using Midi = juce::MidiMessage;
    const Midi on = Midi::noteOn(7, 60, juce::uint8{127}), wheel = Midi::controllerEvent(1, 1, 64);
    const Buffer none = render({}), held = render(Events({{30, wheel}, {100, on}}));

    EXPECT_EQ(FirstDifference(none, held, NoiseFloor), 100);
    for (const Midi& off : {Midi::noteOff(1, 60), Midi::noteOn(1, 60, juce::uint8{0})})
        EXPECT_EQ(FirstDifference(held, render(Events({{100, on}, {777, off}})), NoiseFloor), 777);
}

TEST(Process, TheLfosRestartEveryTimeThatTheHostStartsPlaying) {
    Rig rig;
    rig.Set({{P::LpActive, "No"}, {P::Lfo1Active, "Yes"}, {P::Cell(ModSource::Lfo1, ModDest::Post), "100 %"}});
    rig.Prepare();
    const Buffer noise = TestNoise(2, 12000); // a quarter of a cycle
    const auto levelWhile = [&](bool playing) {
        rig.playing = playing;
        return rig.Render(noise).getRMSLevel(0, 0, noise.getNumSamples());
    };
    // Each render lasts a quarter of a cycle. While the host is stopped, the second goes on into
    // the next, quieter quarter. The third matches the first only if starting to play sets the LFO
    // back, since otherwise it would hold the third quarter.
    const float first = levelWhile(true);
    EXPECT_LT(levelWhile(false), first / 2);
    EXPECT_NEAR(levelWhile(true), first, first / 100);
}

TEST(Process, TheOutputDoesNotDependOnTheBlockSize) {
    // The note opens a slow envelope, which rises by less than the level of silence in its first samples.
    const auto render = [](int blockSize) {
        Rig rig;
        rig.filter.SetRealtimeOversampling(1);
        rig.Set({{P::LpFreq, "1.5k"}, {P::LpRes, "70"}, {P::LpDrive, "9"}, {P::HpActive, "Yes"}, {P::HpFreq, "200"}});
        rig.Set({{P::MidiActive, "Yes"}, {P::Env1Active, "Yes"}, {P::Env1Source, "Midi"}, {P::Env1Attack, "5 S"}});
        rig.Set(P::Cell(ModSource::Env1, ModDest::LpFreq), "48");
        rig.Prepare(44100, blockSize);
        rig.Settle();
        return rig.Render(TestNoise(2, 8192), Events({{1000, juce::MidiMessage::noteOn(1, 60, juce::uint8{64})}}));
    };
    const Buffer reference = render(512);
    // Without this, two silent renders would agree and prove nothing.
    EXPECT_GT(reference.getRMSLevel(1, 0, 8192), 0.01f);
    // The note at 1000 comes at offset 1000 of the first block with 4096, at offset 10 of the
    // block that starts at 990 with 33, and in a block of its own with 1.
    for (const int blockSize : {1, 33, 4096})
        EXPECT_EQ(FirstDifference(reference, render(blockSize), NoiseFloor, 1), -1) << blockSize;
}

TEST(Process, PowerOffAndBypassGiveTheInputDelayedByTheLatency) {
    struct Case {
        double rate;
        int realtime, render, channels, latency;
    };
    // The factor shrinks as the rate grows: 1 gives 2x at 48000 but nothing at 96000, while 4 at
    // 192000 still leaves some. The latency is 52 as soon as either of the two factors remains, so
    // the second case reports it in realtime too, although it oversamples only for rendering.
    for (const Case& c : {Case{44100, 0, 0, 2, 0},
                          {44100, 0, 1, 2, 52},
                          {48000, 3, 0, 1, 52},
                          {96000, 1, 1, 2, 0},
                          {192000, 4, 4, 2, 52}}) {
        for (const std::string way : {"power", "flag", "call"}) {
            Rig rig;
            rig.Set(P::LpFreq, "100 Hz");
            rig.Prepare(c.rate, 500, c.channels, 1);
            rig.filter.SetRealtimeOversampling(c.realtime);
            rig.filter.SetRenderOversampling(c.render);
            EXPECT_EQ(rig.filter.getReportedLatency(), c.latency);
            // Each of the two setters could change the latency, yet the host is told once, and not
            // at all while it stays 0.
            EXPECT_EQ(rig.latencyReports, c.latency > 0 ? 1 : 0);

            const Buffer in = TestNoise(c.channels + 1, 1200);
            Buffer out = in;
            juce::MidiBuffer midi;
            rig.Set(P::Power, way == "power" ? "No" : "Yes");
            rig.filter.setHostBypassed(way == "flag");
            if (way == "call")
                rig.filter.processBlockBypassed(out, midi);
            else
                out = rig.Render(in);
            // The match is exact from the first sample on, so neither a fade nor the engine's own
            // noise may reach the output.
            for (int channel = 0; channel < c.channels; ++channel)
                EXPECT_EQ(FirstDifference(out, Delayed(in, c.latency), 0, channel), -1) << way << " " << c.rate;

            rig.Set(P::Power, "Yes");
            rig.filter.setHostBypassed(false);
            rig.Render(in); // filtering comes back through a fade of some milliseconds
            // The raw noise reaches about 0.25, and a low pass at 100 Hz brings it below 0.1, so
            // this shows that the filter is back in the path.
            EXPECT_LT(rig.Render(in).getMagnitude(0, 1000, 200), 0.1f) << way << " " << c.rate;
        }
    }
}

// The delay that bypass plays through holds the input alone, whatever the factor, as long as the latency stays.
TEST(Process, ANewFactorInBypassLeavesTheDelayedInputWhole) {
    struct Case {
        int realtime, render, newRealtime, newRender;
    };
    for (const Case& c : {Case{2, 0, 3, 0}, {1, 1, 1, 4}, {2, 2, 0, 2}}) {
        Rig rig;
        rig.filter.SetRealtimeOversampling(c.realtime);
        rig.filter.SetRenderOversampling(c.render);
        rig.Prepare(48000, 100);
        rig.Set(P::Power, "No");
        rig.Settle();

        const Buffer in = TestNoise(2, 1000);
        Buffer out = in;
        // The blocks are cut by hand so that the factors can change between two of them. At sample
        // 500 the delay still holds the 52 samples before it, and these must come out at 500 to
        // 551 untouched.
        for (int start = 0; start < out.getNumSamples(); start += 100) {
            if (start == 500) {
                rig.filter.SetRealtimeOversampling(c.newRealtime);
                rig.filter.SetRenderOversampling(c.newRender);
                ASSERT_EQ(rig.filter.getReportedLatency(), 52);
            }
            Buffer block(out.getArrayOfWritePointers(), 2, start, 100);
            juce::MidiBuffer midi;
            rig.filter.processBlock(block, midi);
        }
        for (int channel = 0; channel < 2; ++channel)
            EXPECT_EQ(FirstDifference(out, Delayed(in, 52), 0, channel), -1) << c.newRealtime << " " << c.newRender;
    }
}

TEST(Process, RenderingUsesTheLargerFactor) {
    const auto render = [](int realtime, int offline, bool nonRealtime) {
        Rig rig;
        rig.filter.SetRealtimeOversampling(realtime);
        rig.filter.SetRenderOversampling(offline);
        rig.Prepare();
        rig.filter.setNonRealtime(nonRealtime);
        return rig.Render(TestNoise(2, 512));
    };
    const Buffer at4 = render(2, 2, false);
    EXPECT_EQ(FirstDifference(at4, render(0, 2, true), NoiseFloor), -1);
    EXPECT_EQ(FirstDifference(at4, render(2, 0, true), NoiseFloor), -1);
    // Without this case the test would also pass if the factors made no difference or if the
    // render factor were used in realtime.
    EXPECT_NE(FirstDifference(at4, render(0, 2, false), NoiseFloor), -1);
}

TEST(Process, EachChannelIsModulatedByItsSideChainChannel) {
    // Every layout must sound like the full one with its channels spread out, and silence for a missing side chain.
    const Buffer noise = TestNoise(4, 2048);
    // For each input channel, sources names the noise channel to copy, or -1 for silence. Entries
    // past main + side are not read.
    const auto render = [&](int main, int side, std::array<int, 4> sources) {
        Rig rig;
        rig.filter.SetRealtimeOversampling(1);
        rig.Set({{P::LpFreq, "1k"}, {P::FmActive, "Yes"}, {P::FmSource, "In SC"}, {P::DepthFm, "48"}});
        rig.Prepare(48000, 512, main, side);
        rig.Settle();
        Buffer in(main + side, noise.getNumSamples());
        in.clear();
        for (int channel = 0; channel < main + side; ++channel)
            if (sources[channel] >= 0)
                in.copyFrom(channel, 0, noise, sources[channel], 0, noise.getNumSamples());
        return rig.Render(in);
    };
    const auto same = [](const Buffer& a, const Buffer& b, int channel) {
        return FirstDifference(a, b, NoiseFloor, channel) < 0;
    };
    // The two inputs differ only in the right side-chain channel, so the left outputs must agree
    // and the right ones must not. That also proves that the side chain is heard at all.
    const Buffer full = render(2, 2, {0, 1, 2, 3}), sideTwice = render(2, 2, {0, 1, 2, 2});
    EXPECT_TRUE(same(full, sideTwice, 0));
    EXPECT_FALSE(same(full, sideTwice, 1));
    EXPECT_TRUE(same(render(2, 1, {0, 1, 2}), sideTwice, 1));
    EXPECT_TRUE(same(render(2, 0, {0, 1}), render(2, 2, {0, 1, -1, -1}), 1));
    EXPECT_TRUE(same(render(1, 1, {0, 2}), full, 0));
    EXPECT_TRUE(same(render(1, 2, {0, 2, 2}), full, 0));
}

TEST(Process, AFollowerHearsTheSideChainInTheBlockThatChoosesIt) {
    // The follower opens the output. It must hear the silent side chain at once, not the main input in its place.
    struct Case {
        int active, source;
        ModSource follower;
    };
    for (const Case& c :
         {Case{P::Env1Active, P::Env1Source, ModSource::Env1}, {P::Env2Active, P::Env2Source, ModSource::Env2}}) {
        Rig rig;
        rig.Set({{c.active, "Yes"}, {c.source, "Midi"}, {P::Cell(c.follower, ModDest::Post), "100 %"}});
        rig.Prepare(48000, 512, 2, 2);
        rig.Settle();
        Buffer in = TestNoise(4, 512);
        for (const int channel : {2, 3})
            in.clear(channel, 0, 512);
        // The source changes right before the block, with no settling in between. Only the main
        // channels carry noise, so sound in the output means that the follower heard them.
        rig.Set(c.source, "In SC");
        EXPECT_LT(rig.Render(in).getMagnitude(0, 0, 512), NoiseFloor) << static_cast<int>(c.follower);
    }
}

// A side chain that the engine stops hearing, because no source wants it or because the host takes it away, must
// come back without what it carried before. The follower opens the output, and the side chain returns silent.
TEST(Process, AReturningSideChainBringsNothingOfItsPast) {
    struct Case {
        const char* how;
        int realtime, render;
        bool byConnection;
    };
    // The rendering cases still run in realtime, since setNonRealtime is not called: their factor
    // counts for the latency but not for the sound.
    for (const Case& c : {Case{"unneeded, at 2x", 1, 0, false},
                          {"unneeded, rendering at 2x", 0, 1, false},
                          {"disconnected, at 2x", 1, 0, true},
                          {"disconnected, rendering at 2x", 0, 1, true}}) {
        Rig rig;
        rig.filter.SetRealtimeOversampling(c.realtime);
        rig.filter.SetRenderOversampling(c.render);
        rig.Set({{P::Env1Active, "Yes"}, {P::Env1Source, "In SC"}, {P::Env1Attack, "0.1 mS"}});
        rig.Set({{P::Env1Release, "1 mS"}, {P::Cell(ModSource::Env1, ModDest::Post), "100 %"}});
        rig.Prepare(48000, 512, 2, 2);
        rig.Settle();
        rig.Render(TestNoise(4, 512));

        BusLayout layout = rig.filter.getBusLayout();
        if (c.byConnection) {
            layout.setBusEnabled(false, BusLayout::SideChainBus, BusDirection::Input);
            rig.filter.setBusLayout(layout);
        } else {
            rig.Set(P::Env1Source, "Midi");
        }
        rig.Settle();

        Buffer in = TestNoise(4, 512);
        for (const int channel : {2, 3})
            in.clear(channel, 0, 512);
        if (c.byConnection) {
            layout.setBusEnabled(true, BusLayout::SideChainBus, BusDirection::Input);
            rig.filter.setBusLayout(layout);
        } else {
            rig.Set(P::Env1Source, "In SC");
        }
        EXPECT_LT(rig.Render(in).getMagnitude(0, 0, 512), NoiseFloor) << c.how;
    }
}

// A host that goes from mono with a side chain to stereo between sessions: the right channel must not start with the
// side chain that went through the same channel before, neither out of the engine nor out of the dry delay.
TEST(Process, TheRightChannelOfANewStereoLayoutStartsFromSilence) {
    for (const char* power : {"Yes", "No"}) {
        Rig rig;
        rig.filter.SetRealtimeOversampling(1);
        rig.Set({{P::FmActive, "Yes"}, {P::FmSource, "In SC"}});
        rig.Prepare(48000, 512, 1, 1);
        // Channel 1 is the side chain in the mono layout and the right main channel in the new
        // one, so whatever is left in it would be heard there.
        Buffer sideOnly = TestNoise(2, 4096);
        sideOnly.clear(0, 0, 4096);
        rig.Render(sideOnly);
        rig.Set(P::Power, power);
        // The noise goes through once more after the switch, so that with the power off it has
        // filled the dry path as well.
        rig.Render(sideOnly);

        rig.Prepare(48000, 512, 2, 0);
        Buffer silence(2, 512);
        silence.clear();
        EXPECT_LT(rig.Render(silence).getMagnitude(1, 0, 512), NoiseFloor) << "power " << power;
    }
}

TEST(Process, TheIoCheckKeepsOutWhatIsNotFiniteAndSaysSo) {
    Rig rig;
    ResFiltSettings& settings = rig.filter.GetSettings();
    rig.filter.SetRealtimeOversampling(1);
    rig.Prepare();
    settings.checkIo = true;
    Buffer bad = TestNoise(2, 512);
    bad.setSample(0, 511, NAN);
    EXPECT_TRUE(IsFinite(rig.Render(bad)));
    EXPECT_TRUE(settings.inputError && !settings.outputError);

    // One that slips into the delay while the check is off comes out with the next block.
    rig.Set(P::Power, "No");
    settings.checkIo = false;
    // The NaN at sample 511 enters the delay of 52 and is due at sample 511 + 52 - 512 = 51 of the
    // next render.
    rig.Render(bad);
    settings.checkIo = true;
    const Buffer good = TestNoise(2, 512);
    EXPECT_EQ(rig.Render(good).getMagnitude(0, 512), 0);
    EXPECT_TRUE(settings.outputError);
    // Delayed begins with 52 zeros, so the error must have emptied the delay too. Otherwise the
    // tail of the render before would come out first.
    EXPECT_EQ(FirstDifference(rig.Render(good), Delayed(good, 52)), -1);
}

TEST(Process, SurvivesAnUnrulyHost) {
    Rig rig;
    rig.filter.SetRealtimeOversampling(1);
    rig.Set({{P::Lfo1Active, "Yes"}, {P::Lfo1Sync, "Yes"}, {P::DepthLfo1, "-24"}});
    rig.Set({{P::Lfo2Active, "Yes"}, {P::Lfo2Source, "Beat 2"}, {P::DepthLfo2, "-24"}, {P::FmSource, "In SC"}});
    // The blocks go straight to processBlock, because Rig::Render hands over neither empty blocks
    // nor events that lie outside of them. With no channels there is no sample to check, so
    // getting through the call is enough.
    const auto process = [&](int channels, int samples) {
        Buffer audio = TestNoise(channels, samples);
        juce::MidiBuffer midi =
            Events({{-5, juce::MidiMessage::noteOn(1, 1, 1.0f)}, {1 << 30, juce::MidiMessage(0xF8)}});
        rig.filter.processBlock(audio, midi);
        return channels == 0 || IsFinite(audio);
    };

    for (const double rate : {0.0, -1.0, double{NAN}, double{INFINITY}}) {
        rig.Prepare(rate);
        EXPECT_TRUE(process(2, 64)) << rate;
    }
    rig.Prepare(48000, 0, 2, 2);
    for (int channels = 0; channels <= 5; ++channels)
        EXPECT_TRUE(process(channels, 0) && process(channels, 3000)) << channels;

    rig.Prepare(48000, 64, 2, 2);
    rig.playing = true;
    for (const char* sync : {"Yes", "No"}) {
        rig.Set(P::Lfo2Sync, sync);
        for (const double bpm : {0.0, -120.0, 1e-300, 1e300, double{NAN}, double{INFINITY}, 120.0}) {
            for (const double position : {0.75, -3.3, 1e11, -1e300, double{NAN}, double{INFINITY}}) {
                rig.bpm = bpm;
                rig.position = position;
                // The reset starts each pair of tempo and position afresh, so that the state left
                // by one cannot hide or cause a failure in the next. The second block then goes on
                // from what the first one left.
                rig.filter.reset();
                EXPECT_TRUE(process(4, 200) && process(4, 200)) << bpm << " BPM at " << position;
            }
        }
    }
}

TEST(Process, NeverAllocates) {
    Rig rig;
    rig.filter.GetSettings().checkIo = true;
    rig.Prepare(48000, 256, 2, 2);
    rig.playing = true;
    const auto chunk = rig.Save();
    juce::Random random(1);
    for (int block = 0; block < 300; ++block) {
        Buffer audio = TestNoise(4, 1 + random.nextInt(300));
        auto midi = Events({{random.nextInt(100), juce::MidiMessage::noteOn(1, random.nextInt(128), 0.5f)},
                            {random.nextInt(200), juce::MidiMessage::noteOff(1, random.nextInt(128))}});
        rig.bpm = 60 + random.nextInt(120);
        rig.position += 0.1;
        // The factors change every 7 and every 11 blocks, and rendering is on in the last 4 of
        // every 50, so that they meet in many combinations.
        rig.filter.SetRealtimeOversampling(block / 7 % 5);
        rig.filter.SetRenderOversampling(block / 11 % 7);
        rig.filter.setNonRealtime(block % 50 > 45);
        if (block % 100 == 99)
            rig.Restore(chunk);

        // Hosts automate from the audio thread.
        const auto automateAndProcess = [&] {
            // Power is not left to chance: it is off in every tenth block and on in the others, so
            // the engine gets to run.
            for (int index = 0; index < P::HostCount; ++index)
                rig.filter.setParameter(index, index == P::Power ? float(block % 10 != 0) : random.nextFloat());
            rig.filter.processBlock(audio, midi);
        };
        // std::ref hands over the closure without copying its captures. The audio, the events and
        // the restore are made outside of it, since they may allocate.
        ASSERT_EQ(CountAllocations(std::ref(automateAndProcess)), 0) << block;
    }
}

// Hosts prepare late, or not at all, or on the audio thread. In every order, the latency that the host is told of is
// the delay of a click through the engine and through the dry path, and the audio thread allocates nothing.
TEST(Process, TheLatencyIsTheDelayHeardWhateverTheOrderOfTheHostsCalls) {
    struct Case {
        const char* order;
        int realtime, render;
        std::function<void(Rig&)> beforehand, onAudioThread;
        int latency;
    };
    const auto prepare = [](double rate, int blockSize) {
        return [=](Rig& rig) { rig.filter.prepareToPlay(rate, blockSize); };
    };
    const auto nothing = [](Rig&) {};
    // A factor of 2 is 4x, which two halvings at 176400 bring down to 1x, so the latency is 0. A
    // factor of 3 at 192000 still leaves 2x and with it the latency of 52.
    const Case cases[]{
        {"never prepared", 1, 0, nothing, nothing, 52},
        {"never prepared, without oversampling", 0, 0, nothing, nothing, 0},
        {"released, not prepared again", 0, 2,
         [](Rig& rig) {
             rig.Prepare();
             rig.filter.releaseResources();
         },
         nothing, 52},
        {"prepared on the audio thread at a higher rate", 3, 0, prepare(48000, 64), prepare(192000, 8192), 52},
        {"prepared on the audio thread at a lower rate", 1, 0, prepare(192000, 512), prepare(44100, 512), 52},
        {"prepared on the audio thread, where two halvings leave no factor", 0, 2, prepare(44100, 512),
         prepare(176400, 100), 0},
        {"prepared for a rate far above the highest factor", 0, 6, nothing, prepare(2e6, 1 << 16), 52},
        {"prepared for the highest rate that hosts may give", 4, 6, prepare(96000, 32), prepare(1e7, 1 << 16), 0},
    };
    for (const Case& c : cases) {
        for (const bool bypassed : {false, true}) {
            Rig rig;
            rig.Set(P::LpActive, "No");
            rig.filter.SetRealtimeOversampling(c.realtime);
            rig.filter.SetRenderOversampling(c.render);
            // Connect sets layout, rate and block size without calling prepareToPlay, so the first
            // cases stay unprepared.
            rig.Connect(44100, 20000);
            c.beforehand(rig);
            rig.filter.setHostBypassed(bypassed);

            Buffer click(2, 20000);
            click.clear();
            click.setSample(0, 10000, 1);
            juce::MidiBuffer midi;
            // The count covers onAudioThread as well, so preparing there may not allocate either.
            EXPECT_EQ(CountAllocations([&] {
                          c.onAudioThread(rig);
                          rig.filter.processBlock(click, midi);
                      }),
                      0)
                << c.order;
            const float* const out = click.getReadPointer(0);
            const auto loudest = std::max_element(out, out + click.getNumSamples(),
                                                  [](float a, float b) { return std::abs(a) < std::abs(b); });
            EXPECT_EQ(rig.filter.getReportedLatency(), c.latency) << c.order;
            EXPECT_EQ(loudest - out, 10000 + c.latency) << c.order << (bypassed ? ", bypassed" : "");
            // Tells the click from the engine's own noise, whose loudest sample could lie
            // anywhere.
            EXPECT_GT(std::abs(*loudest), 0.5f) << c.order;
        }
    }
}

} // namespace
} // namespace Quarnel::Test
