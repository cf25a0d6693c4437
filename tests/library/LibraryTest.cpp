/*
 * Loads the built library as a host does and checks what it reports, saves and plays. Each test
 * gets a library, an instance and a block of repeatable noise of its own from the fixture, so
 * nothing carries over between tests through them. Most tests choose settings, resume the instance
 * and then process blocks, in that order, and compare the output with the input or with a second
 * render. The last two go through the AAX entry points instead and take either a VST render or
 * another AAX render as their reference.
 */
#include "tests/library/Locks.h"
#include "tests/plugin/wrappers/AaxHost.h"
#include "tests/support/Allocations.h"
#include "tools/host/State.h"

#include <gmock/gmock.h>

#include <functional>

namespace Quarnel::Test {
namespace {

using Vst::Opcode;

struct LoadedLibrary : testing::Test {
    static constexpr int BlockSize = 256;

    // A fixed seed gives the same noise, from -0.5 up to 0.5, in every run.
    LoadedLibrary() {
        juce::Random random(1);
        for (int channel = 0; channel < noise.getNumChannels(); ++channel)
            for (int i = 0; i < BlockSize; ++i)
                noise.setSample(channel, i, random.nextFloat() - 0.5f);
    }

    // Declared before the instance, so that it is destroyed after it: the code of an instance must
    // stay loaded while the instance exists.
    Hosting::Library library{VORLANE_LIBRARY};
    Hosting::VstInstance vst{library};
    juce::AudioBuffer<float> noise{4, BlockSize};
};

TEST_F(LoadedLibrary, IntroducesItselfAsAVstEffect) {
    const Vst::Effect& effect = *vst.effect;
    EXPECT_EQ(effect.magic, 0x56737450);
    EXPECT_EQ(effect.uniqueId, 0x56726C31);
    EXPECT_EQ(effect.version, 0x10010);
    EXPECT_EQ(effect.flags, 0b110001);
    EXPECT_EQ(std::tie(effect.numInputs, effect.numOutputs, effect.numParameters, effect.numPrograms),
              std::tuple(4, 2, 121, 1));
    EXPECT_EQ(vst.GetText(Opcode::GetEffectName), "Vorlane");
    EXPECT_EQ(vst.GetText(Opcode::GetVendorName), "Quarnel");
    // Hosts address VST parameters by index, so one inserted further up would shift this number
    // and misdirect saved automation.
    EXPECT_EQ(vst.FindParameter("Power"), 118);
    EXPECT_EQ(vst.GetText(Opcode::GetParameterText, vst.FindParameter("Lp Circuit")), "SMP HD");
}

TEST_F(LoadedLibrary, SavingAndReloadingMovesNoUntouchedParameter) {
    // A second instance takes the state, so a value that failed to travel in the chunk cannot
    // survive simply by having been there already.
    Hosting::VstInstance reloaded(library);
    reloaded.SetChunk(vst.GetChunk());
    for (int index = 0; index < vst.effect->numParameters; ++index)
        EXPECT_NEAR(reloaded.effect->getParameter(reloaded.effect, index), vst.effect->getParameter(vst.effect, index),
                    1e-6)
            << vst.GetText(Opcode::GetParameterName, index);
}

TEST_F(LoadedLibrary, BypassDelaysTheInputByTheLatencyThatTheHostWasTold) {
    Hosting::SetSetting(vst, "OversamplingRender", "x2");
    vst.Resume(48000, BlockSize);
    ASSERT_EQ(vst.effect->initialDelay, 52);
    vst.Dispatch(Opcode::SetBypass, 0, 1);
    auto block = noise;
    vst.Process(block);
    // The first 52 samples come out before any input can, so the comparison starts where output 52
    // meets input 0.
    for (int i = 52; i < BlockSize; ++i)
        ASSERT_EQ(block.getSample(1, i), noise.getSample(1, i - 52));

    // The same setting brings no latency at 96000 Hz, so the reported delay has to follow the rate
    // on a new Resume.
    vst.Resume(96000, BlockSize);
    EXPECT_EQ(vst.effect->initialDelay, 0);
}

TEST_F(LoadedLibrary, TheAudioThreadAllocatesNothingEvenToTellTheHost) {
    vst.Resume(48000, BlockSize);
    const auto automateAndPlay = [&] {
        for (int index = 0; index < vst.effect->numParameters; ++index) {
            vst.effect->setParameter(vst.effect, index, 0.9f);
            // A new tempo in each block makes the transport change along with the parameter. The
            // noise is processed in place, so each block takes in the previous one's output.
            vst.time.tempo += 1;
            vst.Process(noise);
        }
    };
    vst.time.flags |= Vst::TimeInfo::Playing;
    EXPECT_EQ(CountAllocations(automateAndPlay), 0);
}

// The library prepares itself on the audio thread then, for the rate and block size that the host last named.
TEST_F(LoadedLibrary, AHostThatProcessesWithoutResumingHearsTheDelayThatItIsToldOfAndNeitherAllocationNorLock) {
    const struct {
        const char* order;
        std::function<void(Hosting::VstInstance&)> calls;
        int latency;
    } cases[]{
        {"never resumed, told of a long block at a high rate",
         [](Hosting::VstInstance& vst) {
             // 3 * 8192 is the length of the block processed below, so the host keeps to what it
             // announced here, though it never resumes.
             vst.Dispatch(Opcode::SetBlockSize, 0, 3 * 8192);
             vst.Dispatch(Opcode::SetSampleRate, 0, 0, nullptr, 96000);
         },
         0},
        {"suspended, and told of another rate",
         [](Hosting::VstInstance& vst) {
             vst.Resume(96000, BlockSize);
             vst.Dispatch(Opcode::SetResumed, 0, 0);
             vst.Dispatch(Opcode::SetSampleRate, 0, 0, nullptr, 44100);
         },
         52},
        {"played, suspended, and told of another rate",
         [](Hosting::VstInstance& vst) {
             // Unlike the case before, the engine has already run at the old rate when the new one
             // arrives.
             vst.Resume(96000, BlockSize);
             juce::AudioBuffer<float> block(4, BlockSize);
             block.clear();
             vst.Process(block);
             vst.Dispatch(Opcode::SetResumed, 0, 0);
             vst.Dispatch(Opcode::SetSampleRate, 0, 0, nullptr, 44100);
         },
         52},
    };
    for (const auto& [order, calls, latency] : cases) {
        Hosting::VstInstance instance(library);
        Hosting::SetSetting(instance, "OversamplingRender", "x2");
        calls(instance);
        // Bypassed, the instance is a pure delay, so the click at sample 1000 must come out
        // unchanged at 1052 for a latency of 52, or at 1000 for none.
        instance.Dispatch(Opcode::SetBypass, 0, 1);
        juce::AudioBuffer<float> click(4, 3 * 8192);
        click.clear();
        click.setSample(0, 1000, 1);
        int locks = 0;
        // One call has to serve both counts, as the preparation happens in the first Process and a
        // second would no longer show it.
        EXPECT_EQ(CountAllocations([&] { locks = CountLocks([&] { instance.Process(click); }); }), 0) << order;
        EXPECT_EQ(locks, 0) << order;
        // Read after Process, since the preparation that settles the latency takes place there.
        EXPECT_EQ(instance.effect->initialDelay, latency) << order;
        EXPECT_EQ(click.getSample(0, 1000 + latency), 1) << order;
    }
}

// LFO 2 sets the gain, on a pattern of three steps that sound unlike each other. The host stands for half a second,
// telling its position, only that it stands, or nothing, then plays from mid-step.
TEST_F(LoadedLibrary, Lfo2PlaysTheHostsStepFromTheFirstSampleWhateverTheHostTellsWhileItStands) {
    using Vst::TimeInfo;
    constexpr double Rate = 48000, SamplesPerBeat = Rate / 2, From = 2.3, PatternBeats = 0.75;
    const auto gains = [&](Hosting::VstInstance& instance, int blocks) {
        std::vector<float> out;
        juce::AudioBuffer<float> tone(4, BlockSize);
        for (int block = 0; block < blocks; ++block) {
            tone.clear();
            // The channels carry the same tone a quarter of a cycle apart: 0.1 and 0, then 0 and
            // -0.1. Their hypotenuse is a steady 0.1, so what is measured follows the gain sample
            // by sample.
            for (int i = 0; i < BlockSize; ++i)
                for (int channel = 0; channel < 2; ++channel)
                    tone.setSample(channel, i, std::array{0.1f, 0.0f, -0.1f, 0.0f}[(i + channel) % 4]);
            instance.Process(tone);
            for (int i = 0; i < BlockSize; ++i)
                out.push_back(std::hypot(tone.getSample(0, i), tone.getSample(1, i)));
        }
        return out;
    };
    const auto prepare = [&](Hosting::VstInstance& instance) {
        for (const auto& [name, text] : {std::pair{"Lp Active", "No"},
                                         {"Lfo2 Active", "Yes"},
                                         {"Lfo2 Source", "Beat 2"},
                                         {"Lfo2 Rate", "1/8 Note"},
                                         {"Lfo2 Steps", "3"},
                                         {"Lfo2 Uni", "Yes"},
                                         {"Lfo2]Post", "50 %"}})
            instance.SetParameterText(name, text);
        instance.Resume(Rate, BlockSize);
        // 100 blocks are 25600 samples, or 0.53 seconds, in which the transport stands; their
        // gains are thrown away.
        gains(instance, 100);
    };
    prepare(vst);
    vst.time.flags |= TimeInfo::Playing;
    // The reference plays from the start for 102400 samples, enough to cover the stretch that is
    // compared below.
    const std::vector<float> expected = gains(vst, 400);

    enum class Tells { Position, NoPosition, Nothing };
    for (const Tells tells : {Tells::Position, Tells::NoPosition, Tells::Nothing}) {
        Hosting::VstInstance host(library);
        host.time.samplePosition = From * SamplesPerBeat;
        host.time.ppqPosition = From;
        if (tells == Tells::NoPosition)
            host.time.flags &= ~TimeInfo::PpqPositionValid;
        // Answers a request for the time with null while the transport stands. Once the playing
        // flag is set, it leaves the request unanswered like the other calls.
        if (tells == Tells::Nothing)
            host.onHostCall = [&](const auto& call) {
                return call.opcode == Vst::HostOpcode::GetTime && (host.time.flags & TimeInfo::Playing) == 0
                           ? std::optional<std::intptr_t>(0)
                           : std::nullopt;
            };
        prepare(host);
        // Set after the standing blocks, so that the position becomes known only with the first
        // block that plays.
        host.time.flags |= TimeInfo::Playing | TimeInfo::PpqPositionValid;
        const std::vector<float> out = gains(host, 100);

        // One whole pattern later the same step sounds: (2.3 + 0.75) * 24000 = 73200. The last
        // sample compared is then 98799, within the reference's 102400.
        const auto offset = std::lround((From + PatternBeats) * SamplesPerBeat);
        float worst = 0;
        for (int i = 64; i < std::ssize(out); ++i)
            worst = std::max(worst, std::abs(out[i] - expected[i + offset]));
        EXPECT_LT(worst, 1e-5f) << static_cast<int>(tells);
    }
}

// The stereo variant, and the factory of its instances.
struct AaxEntries {
    const Aax::Component* stereo = nullptr;
    Aax::ClassFactory create = nullptr;
};

// The definition has to be fetched first, as its identifier selects the class factory. What is not
// found stays null, which the callers check before they use it.
AaxEntries FindAax(Hosting::Library& library) {
    const Aax::Definition* definition = nullptr;
    AaxEntries entries;
    library.Find<decltype(&ACFRegisterPlugin)>("ACFRegisterPlugin")(nullptr, &definition);
    library.Find<decltype(&ACFRegisterComponent)>("ACFRegisterComponent")(nullptr, 1, &entries.stereo);
    if (definition != nullptr)
        library.Find<decltype(&ACFGetClassFactory)>("ACFGetClassFactory")(nullptr, definition->identifier.data(),
                                                                          &entries.create);
    return entries;
}

TEST_F(LoadedLibrary, AaxRendersAVstStateAsVstDoes) {
    const auto [stereo, create] = FindAax(library);
    const auto canUnload = [&] { return library.Find<decltype(&ACFCanUnloadNow)>("ACFCanUnloadNow")(nullptr); };
    ASSERT_TRUE(stereo && create);

    vst.SetParameterText("Lp Freq", "800 Hz");
    const auto chunk = vst.GetChunk();
    // Loads the state back into the instance that saved it, so that both formats play from a
    // loaded state.
    vst.SetChunk(chunk);
    vst.SetChannels(2, 2);
    vst.Resume(48000, BlockSize);
    auto expected = noise;
    vst.Process(expected);
    {
        AaxHost aax(*stereo, create());
        aax.effect.SetChunk({static_cast<const std::byte*>(chunk.getData()), chunk.getSize()});
        const auto samples = [](const auto& buffer, int channel) {
            return std::vector(buffer.getReadPointer(channel), buffer.getReadPointer(channel) + BlockSize);
        };
        const auto output = aax.Process({samples(noise, 0), samples(noise, 1)});
        EXPECT_THAT(output[1], testing::Pointwise(testing::FloatNear(1e-6f), samples(expected, 1)));
        // The low-pass has to halve the level at least; otherwise two formats that merely passed
        // the noise through would agree as well.
        EXPECT_LT(expected.getRMSLevel(1, 0, BlockSize), noise.getRMSLevel(1, 0, BlockSize) / 2);
        EXPECT_EQ(canUnload(), Aax::Result::Failure);
    }
    EXPECT_EQ(canUnload(), Aax::Result::Success);
}

// An AAX host may shorten any block. The sound goes on as in blocks of one length: no block sets the engine's ramps
// and circuits back, which an input that rides on a DC would make heard.
TEST_F(LoadedLibrary, AaxPlaysOnThroughBlocksOfChangingLength) {
    const auto [stereo, create] = FindAax(library);
    ASSERT_TRUE(stereo && create);
    constexpr int Length = 40 * BlockSize;
    std::vector<float> input(Length);
    juce::Random random(1);
    // The input stays between 0.4 and 0.6, so a ramp or circuit that started again would show as a
    // jump.
    std::ranges::generate(input, [&] { return 0.5f + 0.2f * (random.nextFloat() - 0.5f); });

    // Goes round the list of sizes until the input is used up, cutting the last block to what is
    // left. The five sizes below add up to 650, so 15 rounds make 9750 samples, then come 256 and
    // 100, and the final block has 134. The next block's start is taken from the output so far,
    // which relies on each block returning as many samples as it was given.
    const auto render = [&](const std::vector<int>& blockSizes) {
        AaxHost aax(*stereo, create());
        std::vector<float> left;
        for (std::size_t block = 0; std::ssize(left) < Length; ++block) {
            const auto from = input.begin() + std::ssize(left);
            const int size = std::min(blockSizes[block % blockSizes.size()], static_cast<int>(input.end() - from));
            const std::vector<float> piece(from, from + size);
            const auto output = aax.Process({piece, piece});
            left.insert(left.end(), output[0].begin(), output[0].end());
        }
        return left;
    };
    EXPECT_THAT(render({BlockSize, 100, BlockSize, 1, 37}),
                testing::Pointwise(testing::FloatNear(1e-4f), render({BlockSize})));
}

} // namespace
} // namespace Quarnel::Test
