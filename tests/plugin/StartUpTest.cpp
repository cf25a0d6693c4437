/*
 * Builds processors over prepared folders in the home directory and checks what start-up reads
 * there and what it leaves behind. Each Rig holds a processor, so constructing one is the start-up
 * under test, and a temporary Rig() is the whole life of an instance. Instances pass their
 * settings on through the files that DataFolders names, so a test must write a file before it
 * constructs the Rig that is to read it. The counts and fallbacks hold only where no earlier run
 * has left such files.
 */
#include "plugin/presets/FactoryBank.h"
#include "tests/plugin/Rig.h"

namespace Quarnel::Test {
namespace {

using testing::HasSubstr;

// An ASSERT needs a function that returns void, and its failure leaves only this helper, so the
// calling test runs on. create() also makes missing parent folders, which lets a test write before
// any instance has started.
void Write(const juce::File& file, const juce::String& text) {
    ASSERT_TRUE(file.create().wasOk() && file.replaceWithText(text));
}

TEST(StartUp, TheFirstMakesTheFoldersAndTheBankButNoSettingsFile) {
    const Rig rig;
    const juce::File product = juce::File("~/.config/Quarnel/Vorlane"),
                     bank = product.getChildFile("Presets/Factory Bank 1");
    EXPECT_TRUE(bank.isDirectory());
    EXPECT_EQ(bank.getNumberOfChildFiles(juce::File::findFiles), std::ssize(Resources::FactoryPresets()));
    // Only files directly in the folder count, so the Presets folder leaves this at 0.
    EXPECT_EQ(product.getNumberOfChildFiles(juce::File::findFiles), 0);
    EXPECT_EQ(rig.filter.GetPresetLocation(), product.getChildFile("Presets"));
}

TEST(StartUp, TheBankIsInstalledOnlyWhileItsFolderIsMissing) {
    const juce::File bank("~/bank");
    const Resource presets[] = {{"Basic - One.vlp", "one"}, {"Basic - Two (x).vlp", "two"}};
    InstallFactoryBank(bank, presets);
    EXPECT_EQ(bank.getChildFile("Basic - Two (x).vlp").loadFileAsString(), "two");

    // With the folder still there, the second call must add nothing: 1 file stays, where a new
    // installation would bring back 2.
    bank.getChildFile("Basic - One.vlp").deleteFile();
    InstallFactoryBank(bank, presets);
    EXPECT_EQ(bank.getNumberOfChildFiles(juce::File::findFiles), 1);
}

TEST(StartUp, AnInstanceWithoutFoldersLacksNothingElse) {
    const auto normal = Rig().Save();
    const DataFolders folders;
    folders.product.deleteRecursively();
    // A plain file at the folder's path keeps start-up from making a directory there.
    Write(folders.product, "in the way");

    Rig rig;
    EXPECT_TRUE(rig.Save() == normal);
    EXPECT_FALSE(rig.filter.SaveSettingsFile(rig.filter.GetSettings()));
}

TEST(StartUp, EachSlotTakesItsOwnFileOrElseTheDefaultPreset) {
    const DataFolders folders;
    // Starts a fresh instance and describes it as "first slot, second slot, default value". The
    // first slot's text must be taken before the switch, since slot() reads whichever slot is
    // current.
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
    // Neither file holds a usable preset, so both slots fall through to Init.
    EXPECT_EQ(start(), "Init 15 %, Init 15 %, 15 %");
    Write(folders.defaultPreset, PresetText("Lp Res=30"));
    EXPECT_EQ(start(), "Default 30 %, Default 30 %, 30 %");
    Write(folders.slotA, PresetText("Lp Res=40"));
    EXPECT_EQ(start(), "Default A 40 %, Default 30 %, 30 %");
    Write(folders.slotB, PresetText("Lp Res=50"));
    // Once both slots have files of their own, the default preset no longer supplies the
    // parameter's default: its file still says 30, but the default reads 15 %.
    EXPECT_EQ(start(), "Default A 40 %, Default B 50 %, 15 %");
}

TEST(SettingsFile, NewInstancesStartWithWhatWasSaved) {
    const juce::File preset("~/Lead.vlp");
    // Only the file's existence matters here, for a noted location that is gone gives way to the
    // presets folder, as the end of the test checks.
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
    // The file kept the 1.5 that was saved; the 2 set afterwards stayed in the first instance's
    // memory.
    EXPECT_EQ(read.guiScale, 1.5f);
    EXPECT_EQ(second.filter.getNumPrograms(), 0);
    EXPECT_EQ(second.filter.getReportedLatency(), 52);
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
    // The loose "on" is read as true and written back as "true", while settings absent from the
    // file are added.
    EXPECT_THAT(file.loadFileAsString().toStdString(), HasSubstr("\"CheckIo\" Value=\"true\""));
    EXPECT_THAT(file.loadFileAsString().toStdString(), HasSubstr("\"GuiScale\" Value=\"1\""));

    // The first names another product; the second lacks its final ">" and so no longer parses.
    for (const juce::String& foreign : {partial.replace("Vorlane", "Other"), partial.dropLastCharacters(1)}) {
        Write(file, foreign);
        EXPECT_FALSE(Rig().filter.GetSettings().checkIo);
        EXPECT_EQ(file.loadFileAsString(), foreign);
    }
}

// Such a file may be the user's from another version, or damaged. It is never written over: the first write puts it
// aside, and the new file holds the values that the instance went on with.
TEST(SettingsFile, OneThatCannotBeReadSurvivesStartUpAndPresetLoadsUnderANameOfItsOwn) {
    const DataFolders folders;
    const juce::File location("~/Lead.vlp");
    Write(location, "");
    const juce::String unreadable[]{
        "<Quarnel Product='Vorlane'><Settings><Tuple Key='CheckIo' Value='true'/>",
        "<Quarnel Product='Later'><Settings><Tuple Key='CheckIo' Value='true'/></Settings></Quarnel>",
    };
    for (const juce::String& text : unreadable) {
        Write(folders.settingsFile, text);
        // Both instances start before anything is written, so each of them has met the unreadable
        // text.
        Rig first, second;
        EXPECT_EQ(folders.settingsFile.loadFileAsString(), text);
        EXPECT_FALSE(first.filter.GetSettings().checkIo);

        first.filter.SetRealtimeOversampling(2);
        first.filter.SetPresetLocation(location);
        // By now the file is readable again, so this write changes the location and keeps the
        // oversampling of 2 from the first instance.
        second.filter.SetPresetLocation(folders.presets);
        EXPECT_EQ(first.filter.GetSettings().oversamplingRealtime, 2);
        EXPECT_FALSE(folders.settingsBackup.exists());
    }

    // Each kept under a name of its own, the later one numbered.
    const auto kept = folders.product.findChildFiles(juce::File::findFiles, false, "Settings unreadable*");
    ASSERT_EQ(kept.size(), 2);
    // The order in which a folder's files are found is not guaranteed, so the texts are compared
    // without regard to it.
    std::vector<juce::String> keptTexts;
    for (const juce::File& file : kept)
        keptTexts.push_back(file.loadFileAsString());
    EXPECT_THAT(keptTexts, testing::UnorderedElementsAre(unreadable[0], unreadable[1]));

    // The file is whole again, with the first instance's values and the location that the second noted last.
    Rig third;
    EXPECT_EQ(third.filter.GetSettings().oversamplingRealtime, 2);
    EXPECT_EQ(juce::File(third.filter.GetSettings().presetLocation), folders.presets);
}

// Hand-written, so that a rewrite would show.
TEST(SettingsFile, AnEmptyPresetLocationIsAValueThatNeedsNoRewriting) {
    const juce::File file = DataFolders().settingsFile;
    const juce::String complete = "<Quarnel Product='Vorlane'>  <Settings>"
                                  "<Tuple Key='HostPrograms' Value='true'/><Tuple Key='CheckIo' Value='false'/>"
                                  "<Tuple Key='LockPad' Value='true'/><Tuple Key='OversamplingRealtime' Value='x2'/>"
                                  "<Tuple Key='OversamplingRender' Value='x1'/><Tuple Key='GuiScale' Value='1'/>"
                                  "<Tuple Key='PresetLocation' Value=''/>  </Settings></Quarnel>";
    Write(file, complete);
    for (int instance = 0; instance < 2; ++instance)
        EXPECT_EQ(Rig().filter.GetSettings().oversamplingRealtime, 1);
    EXPECT_EQ(file.loadFileAsString(), complete);

    // A missing tuple, unlike an empty one, does make start-up complete the file.
    Write(file, complete.replace("<Tuple Key='PresetLocation' Value=''/>", ""));
    const Rig completing;
    EXPECT_THAT(file.loadFileAsString().toStdString(), HasSubstr("\"PresetLocation\" Value=\"\""));
}

} // namespace
} // namespace Quarnel::Test
