/*
 * Saves a processor's state to a chunk, restores it in another instance or the same one, and
 * compares the two. Scramble fills a slot with reproducible values, and ExpectSameSound compares
 * the current slots only, so a test that covers both must switch both rigs between two calls.
 * TextOf and ChunkOf open a chunk to its XML and pack it again, which lets tests damage or alter
 * one detail of an otherwise good state.
 */
#include "resources/Resources.h"
#include "tests/plugin/Rig.h"
#include "tests/support/DecimalCommaLocale.h"

namespace Quarnel::Test {
namespace {

// The chunk must be valid: for any other, JUCE returns a null pointer, which is dereferenced here.
juce::String TextOf(const juce::MemoryBlock& chunk) {
    return juce::AudioProcessor::getXmlFromBinary(chunk.getData(), int(chunk.getSize()))->toString();
}

// Follows the layout that getXmlFromBinary reads: a marking number, the length of the text in
// bytes without its terminator, then the text.
juce::MemoryBlock ChunkOf(const juce::String& text) {
    juce::MemoryOutputStream chunk;
    chunk.writeInt(0x21324356);
    chunk.writeInt(int(text.getNumBytesAsUTF8()));
    chunk.writeString(text);
    return chunk.getMemoryBlock();
}

// Gives the current slot a sound of its own.
void Scramble(Rig& rig, int seed) {
    juce::Random random(seed);
    for (int index = 0; index < P::HostCount; ++index)
        rig.filter.setParameter(index, random.nextFloat());
    // Values are eighths from 0 to 1, and an edit may hit a step that an earlier one has set.
    for (int edit = 0; edit < 50; ++edit)
        rig.filter.SetStepValue(random.nextInt(32), random.nextInt(32), float(random.nextInt(9)) / 8);
    // The name holds a letter outside ASCII and two characters that XML must escape.
    rig.filter.changeProgramName(0, juce::String::fromUTF8("\u00DCber <\"") + juce::String(seed));
}

void ExpectSameSound(Rig& actual, Rig& expected) {
    EXPECT_EQ(actual.filter.getProgramName(0), expected.filter.getProgramName(0));
    EXPECT_TRUE(actual.filter.GetCurrentPreset().GetSteps() == expected.filter.GetCurrentPreset().GetSteps());
    for (int index = 0; index < P::Count; ++index) {
        EXPECT_EQ(actual.Text(index), expected.Text(index)) << index;
        EXPECT_EQ(actual.filter.GetParam(index).GetValue(), actual.filter.getParameter(index)) << index;
    }
}

TEST(State, BothSlotsAndTheSettingsComeBackInANewInstance) {
    const DecimalCommaLocale locale;
    Rig saved, restored;
    Scramble(saved, 1);
    saved.filter.GetSettings().lockPad = false;
    saved.filter.SwitchCompareSlot();
    Scramble(saved, 2);
    saved.filter.SetRealtimeOversampling(1);
    saved.filter.SetRenderOversampling(5);
    saved.filter.GetSettings().guiScale = 0.75f;

    restored.Restore(saved.Save());
    const ResFiltSettings& settings = restored.filter.GetSettings();
    EXPECT_EQ(settings.abIndex, 1);
    EXPECT_FALSE(settings.lockPad);
    EXPECT_EQ(settings.oversamplingRealtime, 1);
    EXPECT_EQ(settings.oversamplingRender, 5);
    EXPECT_EQ(settings.guiScale, 0.75f);
    EXPECT_EQ(restored.filter.getReportedLatency(), 52);
    // The saving side is checked too: once saved, neither of its slots may count as modified.
    for (Rig* rig : {&saved, &restored})
        EXPECT_FALSE(rig->filter.GetCurrentPreset().IsModified() || rig->filter.GetOtherPreset().IsModified());

    ExpectSameSound(restored, saved);
    saved.filter.SwitchCompareSlot();
    restored.filter.SwitchCompareSlot();
    ExpectSameSound(restored, saved);
}

// A value's text must read back as that very value, or each save and reload of the project would move it a little.
// A value that a host sets may lie between two texts, and then only the first save can move it.
TEST(State, ComesBackByteForByte) {
    Rig saved, restored;
    for (const auto& [fileName, bytes] : Resources::FactoryPresets()) {
        ASSERT_TRUE(saved.Load(juce::String::fromUTF8(bytes.data(), int(bytes.size()))));
        const auto chunk = saved.Save();
        restored.Restore(chunk);
        EXPECT_TRUE(restored.Save() == chunk) << fileName;
    }
    for (int seed = 1; seed <= 10; ++seed) {
        Scramble(saved, seed);
        // The first save may round a value to its text. From then on the value is exactly that
        // text's, so the second pair must agree byte for byte.
        restored.Restore(saved.Save());
        const auto chunk = restored.Save();
        saved.Restore(chunk);
        EXPECT_TRUE(saved.Save() == chunk) << seed;
    }
}

// The pattern and its step count are the two parameters that only a block brings together in the engine.
TEST(State, IsRightAlsoWhenNoBlockHasFollowedAChange) {
    for (const char* patternBefore : {"1", "2", "3"}) {
        Rig saved, restored;
        // The order matters, as a step count goes to the pattern selected at that moment: 6 to
        // pattern 1, 8 to pattern 2, while pattern 3 keeps its 4.
        saved.Set({{P::Lfo2Steps, "6"}, {P::Lfo2Pattern, "2"}, {P::Lfo2Steps, "8"}, {P::Lfo2Pattern, "3"}});
        restored.Prepare();
        restored.Set(P::Lfo2Pattern, patternBefore);
        restored.Render(TestNoise(2, 1024));

        restored.Restore(saved.Save());
        // The first pass checks before any block has run, the later ones after one and two blocks
        // of a single sample.
        for (int blocks = 0; blocks < 3; ++blocks) {
            const ResFiltPreset& preset = restored.filter.GetCurrentPreset();
            EXPECT_THAT((std::array{preset.GetStepCount(0), preset.GetStepCount(1), preset.GetStepCount(2)}),
                        testing::ElementsAre(6, 8, 4));
            EXPECT_EQ(restored.Text(P::Lfo2Steps), "4");
            restored.Render(TestNoise(2, 1));
        }
    }
}

TEST(State, ARefusedChunkChangesNothing) {
    Rig source, rig;
    source.filter.SetRealtimeOversampling(2);
    const juce::String good = TextOf(source.Save());
    // From here to the end tag lies the second slot's preset, which two of the rows below remove
    // or empty.
    const int secondPreset = good.lastIndexOf("<Preset "), end = good.indexOf("</State>");
    auto unmarked = ChunkOf(good), cutOff = ChunkOf(good);
    unmarked[0] ^= 1;
    cutOff.setSize(cutOff.getSize() / 2);

    // Both slots get sounds unlike the source's, so that even a partly applied chunk would show in
    // the next save.
    Scramble(rig, 1);
    rig.filter.SwitchCompareSlot();
    Scramble(rig, 2);
    const auto before = rig.Save();
    int row = 0;
    // The renaming rows change opening and closing tags alike, so their XML still parses and must
    // be refused for its content.
    for (const juce::MemoryBlock& bad : {
             juce::MemoryBlock(),
             unmarked,
             cutOff,
             ChunkOf("<!DOCTYPE a>" + good.fromFirstOccurrenceOf("?>", false, false)),
             ChunkOf(good.replace("Quarnel", "Other")),
             ChunkOf(good.replace("Vorlane", "Other")),
             ChunkOf(good.replace("State", "Other")),
             ChunkOf(good.replace("Preset", "Other")),
             ChunkOf(good.replaceSection(secondPreset, end - secondPreset, "")),
             ChunkOf(good.replaceSection(secondPreset, end - secondPreset, "<Preset/>")),
         }) {
        rig.Restore(bad);
        EXPECT_TRUE(rig.Save() == before) << row++;
    }
    // The undamaged text is accepted through the same packing, so the refusals above were due to
    // the damage.
    rig.Restore(ChunkOf(good));
    ExpectSameSound(rig, source);
}

TEST(State, SettingsOutOfRangeAreBroughtIntoIt) {
    Rig rig;
    const juce::String good = TextOf(rig.Save());
    const auto restore = [&](const juce::String& key, const juce::String& value) -> ResFiltSettings& {
        const juce::String tuple = "<Tuple Key=\"" + key + "\"";
        // Puts a second tuple before the original, and the first one counts. For GuiScale and 0
        // the text becomes <Tuple Key="GuiScale" Value='0'/><Tuple Key="GuiScale" and so on.
        rig.Restore(ChunkOf(good.replace(tuple, tuple + " Value='" + value + "'/>" + tuple)));
        return rig.filter.GetSettings();
    };
    for (const auto& [text, scale] : {std::pair{"1e30", 2.0f}, {"0", 0.5f}, {"-3", 0.5f}, {"nan", 1.0f}, {"big", 1.0f}})
        EXPECT_EQ(restore("GuiScale", text).guiScale, scale) << text;
    // x64 would be the exponent 6 and is held to 4; rendering may go up to 6. A number without its
    // x gives 0.
    EXPECT_EQ(restore("OversamplingRealtime", "X64").oversamplingRealtime, 4);
    EXPECT_EQ(restore("OversamplingRender", "x256").oversamplingRender, 6);
    EXPECT_EQ(restore("OversamplingRender", "8").oversamplingRender, 0);
    EXPECT_EQ(restore("AbIndex", "7").abIndex, 1);
}

TEST(State, EveryRestoreSilencesWhatWasRinging) {
    Rig rig;
    rig.filter.SetRealtimeOversampling(1);
    rig.Prepare();
    rig.Render(TestNoise(2, 2048));
    // An empty chunk is refused and changes no value, yet it must still clear the audio.
    rig.Restore({});
    Buffer silence(2, 256);
    silence.clear();
    // The 256 samples reach well past the latency of 52, so noise held back by the oversampler
    // would show as well.
    EXPECT_LT(rig.Render(silence).getMagnitude(0, 256), 1e-3f);
}

} // namespace
} // namespace Quarnel::Test
