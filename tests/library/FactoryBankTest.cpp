#include "tests/support/FactoryMaterial.h"
#include "tests/support/Spectrum.h"
#include "tools/host/State.h"

#include <gtest/gtest.h>

namespace Quarnel::Test {
namespace {

using namespace Bank;

constexpr int BlockSize = 512, TailSeconds = 2;
// While the input plays, from its second second on; and after it has stopped, from a quarter of a second on.
constexpr double HighestPeakDb = -1, HighestInfrasonicDb = -50, HighestOffsetDb = -60;

juce::Array<juce::File> PresetFiles(const std::string& category) {
    return juce::File(VORLANE_SOURCE_DIR "/resources/presets")
        .findChildFiles(juce::File::findFiles, false, category + " - *.vlp", juce::File::FollowSymlinks::no);
}

// What the library makes of the main input, with the transport playing throughout, and the notes to it.
Buffer Render(Hosting::VstInstance& vst, const Buffer& input, const juce::MidiBuffer& midi = {}) {
    Buffer block(vst.effect->numInputs, BlockSize), output(2, input.getNumSamples());
    for (int start = 0; start < input.getNumSamples(); start += BlockSize) {
        const int count = std::min(BlockSize, input.getNumSamples() - start);
        block.setSize(block.getNumChannels(), count, false, false, true);
        block.clear();
        for (int channel = 0; channel < 2; ++channel)
            block.copyFrom(channel, 0, input, channel, start, count);
        juce::MidiBuffer events;
        events.addEvents(midi, start, count, -start);
        vst.SendMidi(events);
        vst.Process(block);
        for (int channel = 0; channel < 2; ++channel)
            output.copyFrom(channel, start, block, channel, 0, count);
    }
    return output;
}

struct FactoryPresetInTheLibrary : testing::TestWithParam<Category> {
    Hosting::Library library{VORLANE_LIBRARY};
};

// No preset clips its own material, nor sends a loudspeaker's cone the infrasound of a DC offset, nor leaves one
// when the music stops.
TEST_P(FactoryPresetInTheLibrary, StaysBelowFullScaleAndTheInfrasonicLimitsOnItsOwnMaterial) {
    const auto files = PresetFiles(GetParam().name);
    ASSERT_EQ(files.size(), GetParam().numPresets);
    for (const juce::File& file : files) {
        const std::string name = file.getFileNameWithoutExtension().toStdString();
        SCOPED_TRACE(name);
        Hosting::VstInstance vst(library);
        Hosting::LoadPreset(vst, file);
        vst.Resume(Rate, BlockSize);
        vst.time.flags |= Vst::TimeInfo::Playing;

        const Buffer input = Play(MaterialOf(name), PlaySeconds);
        const Buffer output = Render(vst, input, Arpeggio(PlaySeconds));
        EXPECT_LT(PeakDb(output), HighestPeakDb);
        // Some recordings carry infrasound of their own, as a kick that rings below the note does.
        const int settled = Rate;
        EXPECT_LE(InfrasonicDb(output, settled, output.getNumSamples() - settled),
                  std::max(HighestInfrasonicDb, InfrasonicDb(input, settled, input.getNumSamples() - settled) + 1));

        Buffer silence(2, TailSeconds * Rate);
        silence.clear();
        const Buffer tail = Render(vst, silence);
        EXPECT_LT(InfrasonicDb(tail, Rate / 4, tail.getNumSamples() - Rate / 4), HighestOffsetDb) << "an offset stays";
    }
}

INSTANTIATE_TEST_SUITE_P(, FactoryPresetInTheLibrary, testing::ValuesIn(Categories()),
                         [](auto& test) { return test.param.name; });

} // namespace
} // namespace Quarnel::Test
