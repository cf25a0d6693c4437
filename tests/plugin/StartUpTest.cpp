#include "plugin/presets/FactoryBank.h"
#include "tests/plugin/Rig.h"

namespace Quarnel::Test {
namespace {

using testing::HasSubstr;

void Write(const juce::File& file, const juce::String& text) {
    ASSERT_TRUE(file.create().wasOk() && file.replaceWithText(text));
}

TEST(StartUp, TheFirstMakesTheFoldersAndTheBankButNoSettingsFile) {
    const Rig rig;
    const juce::File product = juce::File("~/.config/Quarnel/Vorlane"),
                     bank = product.getChildFile("Presets/Factory Bank 1");
    EXPECT_TRUE(bank.isDirectory());
    EXPECT_EQ(bank.getNumberOfChildFiles(juce::File::findFiles), std::ssize(Resources::FactoryPresets()));
    EXPECT_EQ(product.getNumberOfChildFiles(juce::File::findFiles), 0);
    EXPECT_EQ(rig.filter.GetPresetLocation(), product.getChildFile("Presets"));
}

TEST(StartUp, TheBankIsInstalledOnlyWhileItsFolderIsMissing) {
    const juce::File bank("~/bank");
    const Resource presets[] = {{"Basic - One.vlp", "one"}, {"Basic - Two (x).vlp", "two"}};
    InstallFactoryBank(bank, presets);
    EXPECT_EQ(bank.getChildFile("Basic - Two (x).vlp").loadFileAsString(), "two");

    bank.getChildFile("Basic - One.vlp").deleteFile();
    InstallFactoryBank(bank, presets);
    EXPECT_EQ(bank.getNumberOfChildFiles(juce::File::findFiles), 1);
}

TEST(StartUp, AnInstanceWithoutFoldersLacksNothingElse) {
    const auto normal = Rig().Save();
    const DataFolders folders;
    folders.product.deleteRecursively();
    Write(folders.product, "in the way");

    Rig rig;
    EXPECT_TRUE(rig.Save() == normal);
    EXPECT_FALSE(rig.filter.SaveSettingsFile(rig.filter.GetSettings()));
}

TEST(StartUp, EachSlotTakesItsOwnFileOrElseTheDefaultPreset) {
    const DataFolders folders;
    const auto start = [] {
        Rig rig;
        EXPECT_FALSE(rig.filter.GetCurrentPreset().IsModified() || rig.filter.GetOtherPreset().IsModified());
        EXPECT_EQ(rig.filter.GetParam(P::LpRes).GetValue(), rig.filter.getParameter(P::LpRes));
        const auto slot = [&] { return rig.filter.getProgramName(0).toStdString() + " " + rig.Text(P::LpRes) + ", "; };
        const std::string a = slot();
        rig.filter.SwitchCompareSlot();
        const float initial = rig.filter.getParameterDefaultValue(P::LpRes);
        return a + slot() + rig.filter.getParameterTextForValue(P::LpRes, initial).toStdString();
    };

    Write(folders.defaultPreset, "<Quarnel Product='Vorlane'/>");
    Write(folders.slotA, "no preset");
    EXPECT_EQ(start(), "Init 15 %, Init 15 %, 15 %");
    Write(folders.defaultPreset, PresetText("Lp Res=30"));
    EXPECT_EQ(start(), "Default 30 %, Default 30 %, 30 %");
    Write(folders.slotA, PresetText("Lp Res=40"));
    EXPECT_EQ(start(), "Default A 40 %, Default 30 %, 30 %");
    Write(folders.slotB, PresetText("Lp Res=50"));
    EXPECT_EQ(start(), "Default A 40 %, Default B 50 %, 15 %");
}

TEST(SettingsFile, NewInstancesStartWithWhatWasSaved) {
    const juce::File preset("~/Lead.vlp");
    Write(preset, "");
    Rig first;
    ResFiltSettings& saved = first.filter.GetSettings();
    saved.checkIo = true;
    saved.hostPrograms = saved.lockPad = false;
    saved.oversamplingRealtime = 2;
    saved.oversamplingRender = 3;
    saved.guiScale = 1.5f;
    ASSERT_TRUE(first.filter.SaveSettingsFile(saved));

    // A new location goes into the file without the settings that were not saved.
    saved.guiScale = 2;
    first.filter.SetPresetLocation(preset);
    EXPECT_FALSE(DataFolders().settingsBackup.exists());

    Rig second;
    const ResFiltSettings& read = second.filter.GetSettings();
    EXPECT_TRUE(read.checkIo && !read.lockPad);
    EXPECT_EQ(read.oversamplingRealtime, 2);
    EXPECT_EQ(read.oversamplingRender, 3);
    EXPECT_EQ(read.guiScale, 1.5f);
    EXPECT_EQ(second.filter.getNumPrograms(), 0);
    EXPECT_EQ(second.filter.getLatencySamples(), 52);
    EXPECT_EQ(second.filter.GetPresetLocation(), preset);

    preset.deleteFile();
    EXPECT_EQ(Rig().filter.GetPresetLocation(), DataFolders().presets);
}

TEST(SettingsFile, AnIncompleteOneIsCompletedAndAForeignOneLeftAlone) {
    const juce::File file = DataFolders().settingsFile;
    const juce::String partial =
        "<Quarnel Product='Vorlane'><Settings><Tuple Key='CheckIo' Value='on'/></Settings></Quarnel>";
    Write(file, partial);
    EXPECT_TRUE(Rig().filter.GetSettings().checkIo);
    EXPECT_THAT(file.loadFileAsString().toStdString(), HasSubstr("\"CheckIo\" Value=\"true\""));
    EXPECT_THAT(file.loadFileAsString().toStdString(), HasSubstr("\"GuiScale\" Value=\"1\""));

    for (const juce::String& foreign : {partial.replace("Vorlane", "Other"), partial.dropLastCharacters(1)}) {
        Write(file, foreign);
        EXPECT_FALSE(Rig().filter.GetSettings().checkIo);
        EXPECT_EQ(file.loadFileAsString(), foreign);
    }
}

} // namespace
} // namespace Quarnel::Test
