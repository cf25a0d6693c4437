/*
 * Sends audio, notes and time through the VST wrapper's process calls and compares the samples
 * with the probe's rule of twice the input plus the last side-chain channel. Most tests use blocks
 * of one sample, with a different value in each channel to tell the channels apart. Others look at
 * when the wrapper prepares the processor, and at when the host learns of a new latency.
 */
#include "tests/plugin/wrappers/ProbedVst.h"
#include "tests/support/Allocations.h"

#include <gmock/gmock.h>

#include <numeric>
#include <thread>

namespace Quarnel::Test {
namespace {

using namespace testing;
using Vst::HostOpcode, Vst::Opcode;

struct VstProcessing : testing::Test, ProbedVst {
    // One sample through channels that are exactly as many as the host has, so that ASan sees any other touched.
    std::vector<float> Process(std::vector<float> input, int numOutputs) {
        // Outputs start at -1, which tells a channel that was left alone from one that was filled
        // with silence.
        std::vector<float> output(numOutputs, -1);
        std::vector<float*> inputs(input.size()), outputs(output.size());
        // Counts up pointers, not numbers: channel i is the single float at data() + i.
        std::iota(inputs.begin(), inputs.end(), input.data());
        std::iota(outputs.begin(), outputs.end(), output.data());
        vst.effect->processReplacing(vst.effect, inputs.data(), outputs.data(), 1);
        return output;
    }

    void SetChannelCounts(std::intptr_t inputs, std::intptr_t outputs) {
        // The output count travels in the pointer argument as a plain number and must not be
        // followed as an address. The request is answered with 1 even for counts that make no
        // sense.
        EXPECT_EQ(vst.Dispatch(Opcode::VendorSpecific, 0x7341494F, inputs, reinterpret_cast<void*>(outputs)), 1);
    }
};

TEST_F(VstProcessing, SpeakerArrangementsChooseTheLayout) {
    // The row is the expected index of the layout. Two and four inputs share row 0, and one input
    // shares row 4 with three: the missing side chain counts as silence, so 1 gives 2, while 1,
    // 10, 20 gives 2 * 1 + 20 = 22.
    const struct {
        std::vector<float> input;
        int row;
        std::vector<float> output;
    } cases[]{
        {{1, 2}, 0, {2, 4}}, {{1, 2, 10}, 5, {12, 14}},     {{1, 10, 20}, 4, {22}}, {{1, 10}, 2, {12}},
        {{1}, 4, {2}},       {{1, 2, 10, 20}, 0, {22, 24}},
    };
    for (const auto& [input, row, output] : cases) {
        const int inputs = std::ssize(input), outputs = std::ssize(output);
        ASSERT_TRUE(vst.SetChannels(inputs, outputs));
        EXPECT_EQ(probe->getBusLayout().getIndex(), row);
        EXPECT_EQ(std::pair(vst.effect->numInputs, vst.effect->numOutputs), std::pair(inputs, outputs));
        EXPECT_EQ(Process(input, outputs), output);
    }
    EXPECT_EQ(probe->getOutputSpeakerArrangement(), "L R");

    for (const auto& [inputs, outputs] : {std::pair(1, 2), {0, 0}, {4, 1}, {6, 6}, {-1, 2}})
        EXPECT_FALSE(vst.SetChannels(inputs, outputs));
    // A refusal clears the arrangement's text but keeps the last accepted layout, four inputs and
    // two outputs, as the next block shows.
    EXPECT_EQ(probe->getOutputSpeakerArrangement(), "");
    EXPECT_THAT(Process({1, 2, 10, 20}, 2), ElementsAre(22, 24));
    Vst::SpeakerArrangement *input = nullptr, *output = nullptr;
    // The plug-in answers by writing two pointers. The address of the first goes in as the integer
    // argument, the second as the pointer argument.
    ASSERT_TRUE(vst.Dispatch(Opcode::GetSpeakerArrangement, 0, reinterpret_cast<std::intptr_t>(&input), &output));
    EXPECT_EQ(input->numChannels, 4);
    EXPECT_EQ(output->speakers[1].type, 2);
}

TEST_F(VstProcessing, OnlyTheChannelsThatTheHostAnnouncedAreTouched) {
    SetChannelCounts(1, 1);
    EXPECT_EQ(probe->getInputChannelCount(), 1);
    // One channel each way was announced, so the side chain is not heard and the second output
    // keeps its -1.
    EXPECT_THAT(Process({1, 2, 10, 20}, 2), ElementsAre(2, -1));
    // A negative count means no channels: nothing is read from the empty input or written to the
    // outputs.
    SetChannelCounts(-5, 0);
    EXPECT_THAT(Process({}, 2), ElementsAre(-1, -1));

    ASSERT_TRUE(vst.SetChannels(1, 1));
    // Counts above the arrangement must be held to it, here to one input and one output.
    SetChannelCounts(100, 100);
    EXPECT_THAT(Process({1}, 2), ElementsAre(2, -1));
}

TEST_F(VstProcessing, ChannelsMayBeSharedOrNull) {
    float a = 1, b = 2;
    // The outputs are the inputs' own memory in swapped order, so the inputs must be read before
    // an output is written. With a as the last side-chain channel too, b becomes 2 * 1 + 1 = 3 and
    // a becomes 2 * 2 + 1 = 5.
    float *crossed[]{&a, &b, nullptr, &a}, *outputs[]{&b, &a};
    vst.effect->processReplacing(vst.effect, crossed, outputs, 1);
    EXPECT_EQ(std::pair(b, a), std::pair(3.0f, 5.0f));

    float *oneInput[]{nullptr, &a, nullptr, nullptr}, *oneOutput[]{nullptr, &b};
    vst.effect->processAdding(vst.effect, oneInput, oneOutput, 1);
    // Adding keeps what was there: 3 + 2 * 5 = 13, with the null side chain as silence and the
    // null output skipped.
    EXPECT_EQ(b, 13);
    vst.effect->processReplacing(vst.effect, nullptr, nullptr, 1);
    // A negative length, like the null arrays above, must simply be survived.
    vst.effect->processReplacing(vst.effect, crossed, outputs, -1);
}

TEST_F(VstProcessing, ABlockLongerThanAnnouncedKeepsItsNotesAndItsTimeWithoutAllocating) {
    vst.Resume(48000, 64);
    vst.time.flags |= Vst::TimeInfo::Playing;
    vst.time.ppqPosition = 8;
    juce::AudioBuffer<float> block(4, 20000);
    block.clear();
    // The one sound is in the last sample, far beyond the 64 announced, so it shows that the block
    // was processed to its end.
    block.setSample(1, 19999, 1);
    juce::MidiBuffer midi;
    // Some hosts time an event before the block or past its end, where the nearest sample of the block plays it.
    for (const auto& [note, position] : {std::pair(60, -3), {61, 100}, {62, 19000}, {63, 20000}, {64, 1 << 20}})
        midi.addEvent(juce::MidiMessage::noteOn(1, note, 1.0f), position);

    EXPECT_EQ(CountAllocations([&] {
                  vst.SendMidi(midi);
                  // An empty block between the notes and the audio must not use the notes up.
                  vst.effect->processReplacing(vst.effect, nullptr, nullptr, 0);
                  vst.Process(block);
              }),
              0);
    EXPECT_EQ(block.getSample(1, 19999), 2);
    EXPECT_THAT(probe->notes,
                ElementsAre(Pair(60, 0), Pair(61, 100), Pair(62, 19000), Pair(63, 19999), Pair(64, 19999)));
    EXPECT_TRUE(probe->position->getIsPlaying());
    // The last piece started after sample 0, so the long block was split. Its position must have
    // moved along with it: 24000 samples at 48000 Hz are half a second, one quarter note at 120
    // beats per minute.
    EXPECT_GT(probe->positionSample, 0);
    EXPECT_DOUBLE_EQ(*probe->position->getPpqPosition(), 8 + probe->positionSample / 24000.0);
}

TEST_F(VstProcessing, TimeThatTheHostDoesNotVouchForIsLeftOut) {
    // Replaces the other flags, so tempo and position are no longer marked as valid even though
    // their fields still hold numbers.
    vst.time.flags = Vst::TimeInfo::Playing;
    Process({0, 0, 0, 0}, 2);
    EXPECT_FALSE(probe->position->getBpm() || probe->position->getPpqPosition());

    // A host that answers 0 gives no time at all, and the whole position is then empty.
    vst.onHostCall = [](const HostCall&) { return 0; };
    Process({0, 0, 0, 0}, 2);
    EXPECT_FALSE(probe->position);
}

TEST_F(VstProcessing, IsPreparedWhateverTheHostLeavesOut) {
    // No resume came first, so the wrapper has to prepare by itself, with 44100 and 1024. The
    // rates NAN and 0 below are ignored: 96000 stays in force when the block size becomes 32.
    Process({0, 0, 0, 0}, 2);
    vst.Dispatch(Opcode::SetSampleRate, 0, 0, nullptr, 96000);
    vst.Dispatch(Opcode::SetSampleRate, 0, 0, nullptr, NAN);
    vst.Resume(0, 32);
    EXPECT_THAT(probe->preparations, ElementsAre(Pair(44100, 1024), Pair(96000, 1024), Pair(96000, 32)));
}

TEST_F(VstProcessing, TheProcessLevelIsReadAtTheFirstBlockAfterAResume) {
    const auto offlineAt = [&](int level) {
        vst.processLevel = level;
        Process({0, 0, 0, 0}, 2);
        return probe->isNonRealtime();
    };
    vst.Resume(44100, 64);
    EXPECT_TRUE(offlineAt(4));
    // The level has changed, but without a resume the earlier reading still holds.
    EXPECT_TRUE(offlineAt(2));
    vst.Resume(44100, 64);
    EXPECT_FALSE(offlineAt(2));
}

TEST_F(VstProcessing, BypassTakesTheBypassedCall) {
    EXPECT_EQ(vst.Dispatch(Opcode::SetBypass, 0, 1), 1);
    EXPECT_TRUE(probe->isHostBypassed());
    // Bypassed audio comes out as it went in, not doubled.
    EXPECT_THAT(Process({1, 2, 0, 0}, 2), ElementsAre(1, 2));
    vst.Dispatch(Opcode::SetBypass, 0, 0);
    EXPECT_THAT(Process({1, 2, 0, 0}, 2), ElementsAre(2, 4));
}

TEST_F(VstProcessing, ABlockDuringPreparationIsSilentAndDoesNotWait) {
    // The block runs on a second thread while prepareToPlay waits for that thread to end. If the
    // block waited for the preparation, neither could go on. Zeros are expected, not the -1 of
    // untouched outputs.
    probe->onPrepare = [&] { std::thread([&] { EXPECT_THAT(Process({1, 2, 0, 0}, 2), ElementsAre(0, 0)); }).join(); };
    vst.Resume(44100, 64);
    EXPECT_EQ(probe->preparations.size(), 1u);
}

TEST_F(VstProcessing, TheHostHearsOfANewLatencyOnceAndOnlyAfterPreparation) {
    probe->onPrepare = [&] {
        probe->setReportedLatency(52);
        EXPECT_THAT(told, IsEmpty());
    };
    vst.Resume(44100, 64);
    // The same latency again must add no second notice, so the list holds a single pair of calls.
    probe->setReportedLatency(52);
    EXPECT_THAT(told, ElementsAre(HostCall{HostOpcode::UpdateDisplay}, HostCall{HostOpcode::IoChanged}));
    EXPECT_EQ(vst.effect->initialDelay, 52);

    Process({0, 0, 0, 0}, 2);
    // With this host type the new latency shows at once, even after a block has been processed.
    probe->setReportedLatency(0);
    EXPECT_EQ(vst.effect->initialDelay, 0);
}

TEST(VstLatency, AHostThatCannotTakeItWhilePlayingHearsOfItAtTheNextResume) {
    ProbedVst host(juce::PluginHostType::SteinbergCubase7);
    // Binds the fields of ProbedVst by position, so their order there matters here.
    auto& [told, probe, vst] = host;
    vst.Resume(44100, 64);
    probe->setReportedLatency(52);
    EXPECT_EQ(vst.effect->initialDelay, 52);

    told.clear();
    // A block without channels is enough to count as playing. Before it the latency of 52 was
    // taken at once, but the change to 0 after it has to wait for the resume.
    vst.effect->processReplacing(vst.effect, nullptr, nullptr, 1);
    probe->setReportedLatency(0);
    EXPECT_THAT(told, IsEmpty());
    vst.Resume(44100, 64);
    EXPECT_THAT(told, Contains(ProbedVst::HostCall{HostOpcode::IoChanged}));
    EXPECT_EQ(vst.effect->initialDelay, 0);
}

} // namespace
} // namespace Quarnel::Test
