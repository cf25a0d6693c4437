/*
 * Runs the editor's preset commands, from the menu, the arrows, dropped files, the clipboard and
 * the compare button, on a folder that is rebuilt for each test. The outcome is mostly read
 * through State, which joins the button's caption and the resonance: "Mine* 77 %" is a preset
 * named Mine with unsaved edits. Each test begins in just that state, with C as the preset
 * location, since C was the last file saved. Many checks that a failed command changed nothing
 * compare against it.
 */
#include "editor/MenuIds.h"
#include "tests/editor/EditorFixture.h"

namespace Quarnel::Test {
namespace {

using ParamIndex::LpRes;

// The presets folder holds the files A, B and C, of which B is no preset.
class PresetCommands : public EditorFixture {
protected:
    PresetCommands() {
        folder.deleteRecursively();
        folder.createDirectory();
        for (const auto& [name, resonance] : {std::pair("A", "10 %"), std::pair("C", "30 %")}) {
            Set(LpRes, resonance);
            editor->SaveFileChosen(File(name));
        }
        // Well-formed XML, so it is refused for its content, unlike the file "Text" below, which
        // does not parse at all. Its name puts it between A and C, where stepping has to get past
        // it.
        File("B").replaceWithText(R"(<Quarnel Product="Vorlane"><Preset Name="Hollow"/></Quarnel>)");
        filter->changeProgramName(0, "Mine");
        Set(LpRes, "77 %");
    }

    juce::File File(const juce::String& name) const { return folder.getChildFile(name + ".vlp"); }
    QnButtonPreset& Button() { return Find<QnButtonPreset>("Preset"); }

    // What the top bar shows, and the resonance.
    std::string State() {
        // The tick lets the button catch up with the processor before its caption is read.
        Tick();
        return Button().getButtonText().toStdString() + " " + Text(LpRes);
    }

    // Initialised after the base fixture, which supplies filter, and before the constructor's
    // body, which needs the folder.
    const juce::File folder = filter->GetPresetsFolder();
};

TEST_F(PresetCommands, TheMenuAndTheArrowsLoadFilesAndGetPastABadOne) {
    ChooseOption(MenuId::FirstPreset);
    EXPECT_EQ(State(), "A 10 %");

    Set(LpRes, "11 %");
    // B cannot be loaded, so the edited A stays as it is. The position still moves on to B, or the
    // second click would try B again and C would be out of reach. The way back takes two clicks
    // for the same reason.
    Click(Button().GetNextArrow());
    EXPECT_EQ(State(), "A* 11 %");
    Click(Button().GetNextArrow());
    EXPECT_EQ(State(), "C 30 %");
    EXPECT_EQ(filter->GetPresetLocation(), File("C"));

    Click(Button().GetPreviousArrow());
    Click(Button().GetPreviousArrow());
    EXPECT_EQ(State(), "A 10 %");
}

TEST_F(PresetCommands, AFileThatCannotBeLoadedChangesNothing) {
    File("Text").replaceWithText("not XML");
    for (const char* name : {"B", "Text", "Missing"}) {
        editor->FileChosen(File(name));
        EXPECT_EQ(State(), "Mine* 77 %") << name;
    }
    // The folder now holds four files, A, B, C and Text, so an offset of 4 is one past the last.
    ChooseOption(MenuId::FirstPreset + 4);
    EXPECT_EQ(State(), "Mine* 77 %");
}

TEST_F(PresetCommands, TheFirstPresetAmongDroppedFilesIsLoaded) {
    const juce::String text = folder.getChildFile("notes.txt").getFullPathName();
    const juce::StringArray files{text, File("A").getFullPathName(), File("C").getFullPathName()};
    EXPECT_FALSE(editor->isInterestedInFileDrag({text}));
    EXPECT_TRUE(editor->isInterestedInFileDrag(files));
    editor->filesDropped(files, 0, 0);
    EXPECT_EQ(State(), "A 10 %");
    // The location was C before the drop and is still C, although the values now come from A.
    EXPECT_EQ(filter->GetPresetLocation(), File("C"));
}

TEST_F(PresetCommands, OnlyASaveThatSucceedsRenamesThePreset) {
    // A path that runs through the file A as if it were a folder cannot be created, and an empty
    // File names no place at all. Name, edit mark and location must all survive the failure.
    for (const juce::File& unwritable : {File("A").getChildFile("Lead.vlp"), juce::File()}) {
        editor->SaveFileChosen(unwritable);
        EXPECT_EQ(State(), "Mine* 77 %");
        EXPECT_EQ(filter->GetPresetLocation(), File("C"));
    }

    // The extension is replaced, so the preset lands in Lead.vlp. The file must already contain
    // the new name, so the rename has to come before the writing and be undone if that fails.
    editor->SaveFileChosen(folder.getChildFile("Lead.txt"));
    EXPECT_EQ(State(), "Lead 77 %");
    EXPECT_EQ(filter->GetPresetLocation(), File("Lead"));
    EXPECT_TRUE(File("Lead").loadFileAsString().contains(R"(Name="Lead")"));
}

TEST_F(PresetCommands, AFileThatOnlyTheExtensionLeadsToIsNotOverwrittenUnasked) {
    const juce::String before = File("A").loadFileAsString();
    editor->SaveFileChosen(folder.getChildFile("A"));
    // Answer 0 declines the question about overwriting and 1 accepts it.
    Choose(0);
    EXPECT_EQ(File("A").loadFileAsString(), before);
    EXPECT_EQ(State(), "Mine* 77 %");

    editor->SaveFileChosen(folder.getChildFile("A"));
    Choose(1);
    // Moves the resonance away from 77 %, so that the 77 % read at the end can only come from the
    // file.
    Set(LpRes, "0 %");
    editor->LoadPresetFile(File("A"));
    EXPECT_EQ(State(), "A 77 %");
}

// Until the dialog closes, the host may restore a state, and the compare button may be within reach.
TEST_F(PresetCommands, ACancelledOpenBringsBackOnlyAPresetThatNothingElseReplaced) {
    auto source = MakeProcessor();
    source->changeProgramName(0, "Restored");
    source->setParameter(LpRes, source->getParameterValueForText(LpRes, "20 %"));
    source->SetStepValue(0, 1, 0.75f);
    juce::MemoryBlock chunk;
    source->getStateInformation(chunk);
    filter->SetStepValue(0, 1, 0.25f);

    // Each action happens while the open dialog is up. If nothing happens, cancelling must leave
    // the old preset. After a restored state or a switch of slot, the newer one must stay and the
    // old one must not come back over it.
    const std::pair<std::function<void()>, const char*> meanwhile[]{
        {[] {}, "Mine* 77 % 0.25"},
        {[&] { filter->setStateInformation(chunk.getData(), static_cast<int>(chunk.getSize())); },
         "Restored 20 % 0.75"},
        {[this] { filter->SwitchCompareSlot(); }, "Init 15 % 0"},
    };
    for (const auto& [happening, expected] : meanwhile) {
        ChooseOption(MenuId::Open);
        happening();
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        DeliverMessages();
        const std::string state = State();
        // The step is kept in the engine's LFO and in the preset, and both must agree.
        const float step = filter->GetEngine().GetLfo2().GetSteps().values[0][1];
        EXPECT_EQ(state + " " + juce::String(step).toStdString(), expected);
        EXPECT_EQ(filter->GetCurrentPreset().GetStepValue(0, 1), step);

        // Puts back slot A, the step, the name and the resonance, so that each round starts alike.
        if (filter->GetSettings().abIndex != QuarnelFilter::SlotA)
            filter->SwitchCompareSlot();
        filter->SetStepValue(0, 1, 0.25f);
        filter->changeProgramName(0, "Mine");
        Set(LpRes, "77 %");
    }
}

TEST_F(PresetCommands, TheClipboardCarriesNameValuesAndSteps) {
    filter->SetStepValue(1, 2, 0.25f);
    ChooseOption(MenuId::Copy);
    editor->LoadPresetFile(File("A"));
    ChooseOption(MenuId::Paste);
    EXPECT_EQ(State(), "Mine* 77 %");
    EXPECT_EQ(filter->GetCurrentPreset().GetStepValue(1, 2), 0.25f);

    editor->LoadPresetFile(File("A"));
    juce::SystemClipboard::copyTextToClipboard("a shopping list");
    ChooseOption(MenuId::Paste);
    EXPECT_EQ(State(), "A 10 %");
}

TEST_F(PresetCommands, TheOtherSlotTakesACopyAndKeepsItsOwnEdits) {
    QnButton& compare = Find<QnButton>("A/B");
    ChooseOption(MenuId::CopyToOtherSlot);
    // Copying twice shows that the name gets a single "Copy". The current slot stays selected, so
    // the 5 % set next belongs to it alone and the other keeps 77 %.
    ChooseOption(MenuId::CopyToOtherSlot);
    Set(LpRes, "5 %");
    Click(compare);
    EXPECT_EQ(State(), "Mine Copy* 77 %");
    EXPECT_TRUE(compare.getToggleState());
    Click(compare);
    EXPECT_EQ(State(), "Mine* 5 %");
}

TEST_F(PresetCommands, NewInstancesStartFromTheSavedDefault) {
    ChooseOption(MenuId::FirstRealtime + 2);
    ChooseOption(MenuId::SaveDefault);
    const auto next = MakeProcessor();
    EXPECT_EQ(next->getParameterText(LpRes), "77 %");
    EXPECT_EQ(next->GetSettings().oversamplingRealtime, 2);
}

TEST_F(PresetCommands, ThePresetButtonComesBackHoweverARenameEnds) {
    // The cases run in order on one preset, so the first three must leave "Mine" as it was.
    // Escape, an empty name and a mere loss of focus discard the entry, while a click elsewhere
    // accepts it. In the last case the click follows the loss of focus before any message is
    // delivered, and the text still counts. Characters such as / and ? are dropped.
    const std::pair<std::function<void()>, const char*> endings[]{
        {[] { Type("Other", juce::KeyPress::escapeKey); }, "Mine"},
        {[] { Entry().setText("Other"), Entry().giveAwayKeyboardFocus(); }, "Mine"},
        {[] { Type(""); }, "Mine"},
        {[] { Type("Up/Down?"); }, "UpDown"},
        {[this] { Entry().setText("Clicked"), Click(Find<QnLabel>("Ver")); }, "Clicked"},
        {[this] { Entry().setText("Later"), Entry().giveAwayKeyboardFocus(), Click(Find<QnLabel>("Ver")); }, "Later"}};
    for (const auto& [end, name] : endings) {
        ChooseOption(MenuId::Rename);
        EXPECT_FALSE(Button().isVisible());
        end();
        DeliverMessages();
        EXPECT_TRUE(Button().isVisible());
        EXPECT_EQ(filter->getProgramName(0), name);
        EXPECT_EQ(Modal(), nullptr);
    }
}

} // namespace
} // namespace Quarnel::Test
