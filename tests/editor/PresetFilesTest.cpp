/*
 * Checks the functions that find preset files, list them in submenus, step through them and
 * suggest a file for a name, all on a real folder and without an editor. The tests compare whole
 * lists, so each counts on the folder being empty when it starts.
 */
#include "editor/PresetFiles.h"

#include "tests/editor/MenuText.h"

#include <gtest/gtest.h>

namespace Quarnel::Test {
namespace {

class PresetFiles : public testing::Test {
protected:
    // Also creates the folders on the way. A failed assertion ends only this helper, not the test
    // that called it.
    void Create(std::initializer_list<const char*> paths) {
        for (const char* path : paths)
            ASSERT_TRUE(folder.getChildFile(path).create());
    }

    std::string Found() {
        juce::StringArray paths;
        for (const juce::File& file : FindPresetFiles(folder))
            paths.add(file.getRelativePathFrom(folder));
        return paths.joinIntoString(" ").toStdString();
    }

    std::string Menu() {
        juce::PopupMenu menu;
        // Ids count up from 100 in menu order, and listed[id - 100] is the file behind an item.
        listed = AddPresetSubmenus(menu, FindPresetFiles(folder), 100);
        return MenuText(menu);
    }

    const juce::File folder = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile("Presets");
    std::vector<juce::File> listed;
};

TEST_F(PresetFiles, AreFoundByNameAtAnyDepthEvenAmongLinksThatLoop) {
    // The last entry makes a folder whose name ends like a preset's, which must not be listed.
    Create({"z.vlp", "_.vlp", "M/b.vlp", "M/A.VLP", "M/N/c.vlp", "a.vlp", ".hidden.vlp", "notes.txt", "folder.vlp/x"});
    Create({"../Elsewhere/linked.vlp"});
    folder.getSiblingFile("Elsewhere").createSymbolicLink(folder.getChildFile("Link"), false);
    // Each link leads back to the presets folder, one of them by way of Link. A search that
    // followed them blindly would list files again or not end, but each file must appear once.
    for (const char* loop : {"M/N/up", "M/again", "../Elsewhere/back"})
        folder.createSymbolicLink(folder.getChildFile(loop), false);

    EXPECT_EQ(Found(), ".hidden.vlp a.vlp Link/linked.vlp M/A.VLP M/b.vlp M/N/c.vlp z.vlp _.vlp");
}

TEST_F(PresetFiles, AreListedByCategory) {
    // The category is the part of the file name before the first " - ", whatever folder holds the
    // file. Case matters, so Bass and bass are separate. With no file for it, Unsorted is shown
    // disabled.
    Create({"bass - Low.vlp", "Drum - Kick - Hard.vlp", "Bass - Punch.vlp", "A/Bass - Zap.vlp"});
    EXPECT_TRUE(Menu().starts_with("Unsorted (disabled)\nBass/100 Zap\n"));

    // " - Odd" has nothing before the dash, so it keeps its whole name under Unsorted.
    Create({"Mine.vlp", " - Odd.vlp"});
    EXPECT_EQ(Menu(), "Unsorted/100  - Odd\n"
                      "Unsorted/101 Mine\n"
                      "Bass/102 Zap\n"
                      "Bass/103 Punch\n"
                      "Drum/104 Kick - Hard\n"
                      "bass/105 Low\n");
    EXPECT_EQ(listed.at(2), folder.getChildFile("A/Bass - Zap.vlp"));
}

TEST_F(PresetFiles, SteppingStopsAtTheEnds) {
    Create({"a.vlp", "B.vlp", "b.vlp", "c.vlp"});
    // The order is a, B, b, c. The "." is a place not in the list: forward from it gives B, and
    // back gives a. B and b are told apart, yet C.VLP steps as c.vlp would.
    const struct {
        const char* from;
        int delta;
        const char* to;
    } cases[]{{".", +1, "B.vlp"},     {".", -1, "a.vlp"},     {"a.vlp", -1, ""},     {"c.vlp", +1, ""},
              {"B.vlp", +1, "b.vlp"}, {"b.vlp", +1, "c.vlp"}, {"C.VLP", -1, "b.vlp"}};
    for (const auto& [from, delta, to] : cases) {
        const auto file = StepThroughFiles(FindPresetFiles(folder), folder.getChildFile(from), delta);
        EXPECT_EQ(file.value_or(juce::File()).getFileName(), to) << from << delta;
    }
    EXPECT_FALSE(StepThroughFiles({}, folder, 1));
}

TEST_F(PresetFiles, NoPresetNameLeadsOutOfTheFolder) {
    Create({"Last.vlp"});
    // Separators and other unfit characters are removed rather than replaced, so "../../x" becomes
    // the harmless name "....x".
    const std::pair<const char*, const char*> cases[]{{"Mix 1.5", "Mix 1.5.vlp"}, {"../../x", "....x.vlp"},
                                                      {"/etc/a\n", "etca.vlp"},   {"C:\\b?", "Cb.vlp"},
                                                      {"~root", "~root.vlp"},     {"..", "...vlp"}};
    // The location may be the folder or a file in it, with the same result.
    for (const auto& [name, fileName] : cases)
        for (const juce::File& location : {folder, folder.getChildFile("Last.vlp")})
            EXPECT_EQ(SuggestPresetFile(location, name).getFullPathName(), folder.getFullPathName() + "/" + fileName);
}

} // namespace
} // namespace Quarnel::Test
