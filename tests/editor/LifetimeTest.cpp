/*
 * Takes editors, processors and JUCE itself away at awkward moments. The first tests run through a
 * list of openers, each leaving a popup open or an answer still undelivered, then destroy things
 * and count what remains on the desktop. Another closes a second editor beside an open entry, and
 * the last opens editors repeatedly while two threads play audio and restore states.
 */
#include "editor/MenuIds.h"
#include "tests/editor/EditorFixture.h"

#include <thread>

namespace Quarnel::Test {
namespace {

// What these tests are after shows in full under the sanitizers.
class Lifetime : public EditorFixture {
protected:
    using Opener = std::pair<const char*, std::function<void()>>;

    // Each opener looks its widgets up when called, so it works on the editor opened for that
    // round. The "answered" ones avoid Choose and Type, which would deliver the answer before the
    // editor is gone.
    std::vector<Opener> Openers() {
        const auto existing = filter->GetPresetsFolder().getChildFile("Taken.vlp");
        // The "question" opener offers this name without its extension, so the file has to exist
        // for there to be something to ask.
        existing.create();
        return {
            {"options menu", [this] { Click(Find<QnButton>("Preset")); }},
            {"value menu", [this] { Click(SliderOf(ParamIndex::Routing)); }},
            {"options answered", [this] { Click(Find<QnButton>("Preset")), Modal()->exitModalState(MenuId::Rename); }},
            {"value answered", [this] { Click(SliderOf(ParamIndex::Routing)), Modal()->exitModalState(2); }},
            {"value entry", [this] { DoubleClick(SliderOf(ParamIndex::Mix)); }},
            {"entry answered", [this] { DoubleClick(SliderOf(0)), Entry().keyPressed(juce::KeyPress(Return)); }},
            {"rename", [this] { ChooseOption(MenuId::Rename); }},
            {"open dialog", [this] { ChooseOption(MenuId::Open); }},
            {"save dialog", [this] { ChooseOption(MenuId::SaveAs); }},
            {"question", [this, existing] { editor->SaveFileChosen(existing.withFileExtension("")); }},
        };
    }

    static int CountWindows() { return juce::Desktop::getInstance().getNumComponents(); }

    const int Return = juce::KeyPress::returnKey;
};

TEST_F(Lifetime, ThePlugInCanBeDeletedWithAnyPopupOpen) {
    for (const auto& [name, open] : Openers()) {
        SCOPED_TRACE(name);
        open();
        editor.reset();
        filter = MakeProcessor();
        // Answers still queued run here, with the editor and processor they were meant for already
        // destroyed.
        DeliverMessages();
        EXPECT_EQ(CountWindows(), 0);
        EXPECT_EQ(Modal(), nullptr);
        OpenEditor();
    }
}

TEST_F(Lifetime, JuceCanShutDownStraightAfter) {
    for (const auto& [name, open] : Openers()) {
        SCOPED_TRACE(name);
        open();
        editor.reset();
        // The shared artwork has to be let go before JUCE shuts down. It is not taken again, so
        // later rounds find this empty.
        decodedOnce.reset();
        gui.reset();
        gui.emplace();
        EXPECT_EQ(CountWindows(), 0);
        OpenEditor();
    }
}

TEST_F(Lifetime, ClosingAnotherEditorLeavesThisOnesEntryOpen) {
    const auto other = MakeProcessor();
    std::unique_ptr<juce::Component> otherEditor(other->createEditorIfNeeded());
    DoubleClick(SliderOf(ParamIndex::LpRes));
    otherEditor.reset();
    // Type throws if closing the other editor has also closed this entry.
    Type("33");
    EXPECT_EQ(Text(ParamIndex::LpRes), "33 %");
}

using LifetimeThreads = EditorFixture;

TEST_F(LifetimeThreads, EditorsComeAndGoWhileAudioRunsAndStateIsRestored) {
    // The log has no lock, and edits now come from several threads.
    filter->removeListener(&host);
    std::array<juce::MemoryBlock, 5> states;
    for (int source = 0; source < 5; ++source) {
        using namespace ParamIndex;
        for (const int index : {Lfo1Active, Lfo2Active, Env1Active, Env2Active, FmActive})
            Set(index, "Yes");
        // This aims at the middle of a sixth: source 0 gives about 0.083 and source 4 gives 0.75.
        filter->setParameter(SourceView, (source + 0.5f) / 6);
        filter->setParameter(DestSelect, source / 4.0f);
        filter->changeProgramName(0, "State " + juce::String(source));
        filter->getStateInformation(states[source]);
    }

    // Both threads are declared after states, so they are stopped and joined before the blocks
    // they read are destroyed.
    const std::jthread audio([&](std::stop_token stop) {
        while (!stop.stop_requested())
            PlayBlock();
    });
    const std::jthread restorer([&](std::stop_token stop) {
        for (size_t i = 0; !stop.stop_requested(); i = (i + 1) % states.size()) {
            filter->setStateInformation(states[i].getData(), static_cast<int>(states[i].getSize()));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });

    for (int round = 0; round < 20; ++round) {
        OpenEditor();
        Drag(SliderOf(ParamIndex::DestValue), {0, 40});
        Click(Find<QnVisualiser>("").modVisualiser);
        Click(Find<QnButton>("A/B"));
        // Rounds 2, 5, 8 and so on step back and the others forward, so three rounds move on by
        // one preset.
        Click(round % 3 == 2 ? Find<QnButtonPreset>("Preset").GetPreviousArrow()
                             : Find<QnButtonPreset>("Preset").GetNextArrow());
        for (const int id : {MenuId::Copy, MenuId::Paste, MenuId::CopyToOtherSlot, MenuId::ApplyToAll})
            editor->ModalFinished(ModalSource::OptionsMenu, id, nullptr);
        // Tick would also play a block, which is the audio thread's work here.
        editor->timerCallback();
        // The image is dropped; taking it makes the whole editor paint while the states change.
        editor->createComponentSnapshot(editor->getLocalBounds());
        EXPECT_TRUE(Find<QnButton>("Preset").getButtonText().isNotEmpty());
    }
}

} // namespace
} // namespace Quarnel::Test
