/*
 * Opens the editor's menus, answers them by item id, and compares what they list, what the
 * processor's settings and latency become, and how large the window and its popups are. Menus are
 * checked as text: a menu built directly through the editor is flattened by MenuText, while one
 * opened by a click is answered with Choose. A setting written to the processor reaches the editor
 * at the next Tick, so a Tick stands between such a change and the check of the window.
 */
#include "editor/MenuIds.h"
#include "tests/editor/EditorFixture.h"
#include "tests/editor/MenuText.h"

#include <gmock/gmock.h>

namespace Quarnel::Test {
namespace {

class Menus : public EditorFixture {
protected:
    std::string OversamplingMenu() {
        juce::PopupMenu menu;
        editor->BuildOversamplingMenu(menu, true);
        return MenuText(menu);
    }

    // Returns the caption after the choice has taken effect. An id that changes nothing returns
    // the old caption, which the CheckIo case below relies on.
    std::string ChooseOversampling(int id) {
        Click(Find<QnButton>("Os"));
        Choose(id);
        Tick();
        return Find<QnButton>("Os").getButtonText().toStdString();
    }

    juce::Point<int> Size() { return {editor->getWidth(), editor->getHeight()}; }
};

TEST_F(Menus, TheOptionsMenuListsItsCommandsInOrder) {
    filter->GetPresetsFolder().getChildFile("Mine.vlp").create();
    const juce::PopupMenu menu = editor->BuildOptionsMenu();
    std::string ids;
    for (juce::PopupMenu::MenuItemIterator i(menu); i.next();) {
        const auto& item = i.getItem();
        // Builds a compact signature: a bar for a separator, an arrow for a submenu, else the id,
        // with an asterisk on a ticked item. "27 37* 28" means three plain items of which 37 is
        // ticked.
        ids += item.isSeparator ? "|" : item.subMenu != nullptr ? ">" : std::to_string(item.itemID);
        ids += item.isTicked ? "* " : " ";
    }
    EXPECT_EQ(ids, "> 3 4 | 2 | 5 6 7 29 30 | > 27 37* 28 | 31 32 33 34 35 | 36 ");

    // Item 37 is the one ticked above, so choosing it has to turn lockPad off.
    ChooseOption(37);
    EXPECT_FALSE(filter->GetSettings().lockPad);
    ChooseOption(36);
    EXPECT_TRUE(Find<AboutBox>("About").isVisible());
    Click(SliderOf(ParamIndex::Mix));
    EXPECT_FALSE(Find<AboutBox>("About").isVisible());
    // The click that closes the box lands on the Mix slider, yet the host must not hear of an
    // edit.
    EXPECT_EQ(host.Take(), "");
}

TEST_F(Menus, OversamplingChoicesShowTheirRatesAndSetTheLatency) {
    EXPECT_TRUE(OversamplingMenu().starts_with("-1 Oversampling Off (No Latency)"));
    // The caption shows one ratio while realtime and render agree, and both once they differ.
    // Choosing realtime x16 afterwards takes render from x8 to x16 as well, which is why two lines
    // are ticked in the list below.
    EXPECT_EQ(ChooseOversampling(9), "OS x2");
    EXPECT_EQ(ChooseOversampling(20), "x2 / x8");
    EXPECT_EQ(filter->getReportedLatency(), 52);
    EXPECT_EQ(ChooseOversampling(12), "OS x16");
    // CheckIo is handed in as the answer to the oversampling popup, and neither the ratio nor that
    // setting may move.
    EXPECT_EQ(ChooseOversampling(MenuId::CheckIo), "OS x16");
    EXPECT_FALSE(filter->GetSettings().checkIo);

    EXPECT_EQ(OversamplingMenu(), "-1 Oversampling On (Latency = 52 samples)\n"
                                  "8 Realtime x1 (Off 44.1 kHz)\n"
                                  "9 Realtime x2 (88.2 kHz) Recommended\n"
                                  "10 Realtime x4 (176.4 kHz)\n"
                                  "11 Realtime x8 (352.8 kHz)\n"
                                  "12 Realtime x16 (705.6 kHz) *\n"
                                  "17 Render x1 (Off 44.1 kHz)\n"
                                  "18 Render x2 (88.2 kHz)\n"
                                  "19 Render x4 (176.4 kHz)\n"
                                  "20 Render x8 (352.8 kHz) Recommended\n"
                                  "21 Render x16 (705.6 kHz) *\n"
                                  "22 Render x32 (1.4 MHz) Slow\n"
                                  "23 Render x64 (2.8 MHz) Slow!\n"
                                  "26 Apply to All Open Instances\n"
                                  "28 Save as Default, with This Preset\n");

    // Ratios count from a base rate and not from the rate of the host. At 96 kHz the x2 line is
    // the rate as it comes, so it reads Off, and x4 gives 192 kHz rather than 384.
    filter->prepareToPlay(96000, 512);
    EXPECT_NE(OversamplingMenu().find("x2 (Off 96.0 kHz) Recommended\n10 Realtime x4 (192.0 kHz)"), std::string::npos);
}

// Each host hears of a new latency only when its instance's has changed, and then once.
TEST_F(Menus, OversamplingCanBeAppliedToEveryInstance) {
    // Reads the latency inside the callback, so a report sent before the new value is in place
    // would log the old one.
    struct LatencyLog : HostListener {
        void audioProcessorLatencyChanged(juce::AudioProcessor* processor) override {
            reports.push_back(static_cast<HostProcessor*>(processor)->getReportedLatency());
        }
        std::vector<int> reports;
    } slowHost, fastHost;
    const auto slow = MakeProcessor(48000), fast = MakeProcessor(192000);
    slow->SetRealtimeOversampling(2);
    fast->SetRealtimeOversampling(4);
    slow->addListener(&slowHost);
    fast->addListener(&fastHost);

    // Ids 8 and 19 pick realtime x1 and render x4, stored as the powers of two 0 and 2.
    ChooseOption(8);
    ChooseOption(19);
    ChooseOption(MenuId::ApplyToAll);
    for (auto* other : {slow.get(), fast.get()}) {
        EXPECT_EQ(other->GetSettings().oversamplingRealtime, 0);
        EXPECT_EQ(other->GetSettings().oversamplingRender, 2);
    }
    // Render x4 means 192 kHz for both instances. That still raises the 48 kHz one, which keeps
    // its 52 samples and has nothing to report. The other already runs at 192 kHz, so its latency
    // drops to 0.
    EXPECT_EQ(slow->getReportedLatency(), 52);
    EXPECT_EQ(fast->getReportedLatency(), 0);
    EXPECT_THAT(slowHost.reports, testing::IsEmpty());
    EXPECT_THAT(fastHost.reports, testing::ElementsAre(0));
    slow->removeListener(&slowHost);
    fast->removeListener(&fastHost);
}

TEST_F(Menus, TheWindowTakesTheChosenSizeAndReopensAtIt) {
    // The drag extent is 400 divided by the scale and cut to a whole number: 400 / 0.75 gives 533,
    // and 400 / 1.5 gives 266. A drag of the same share of the window thus moves a knob equally
    // far at each size.
    const struct {
        int id, width, height, dragExtent;
    } cases[]{
        {31, 510, 197, 800}, {32, 766, 296, 533}, {35, 2040, 788, 200}, {34, 1530, 591, 266}, {33, 1020, 394, 400}};
    for (const auto& [id, width, height, dragExtent] : cases) {
        ChooseOption(id);
        EXPECT_EQ(Size(), juce::Point(width, height));
        EXPECT_EQ(SliderOf(0).getMouseDragSensitivity(), dragExtent);
        OpenEditor();
        EXPECT_EQ(Size(), juce::Point(width, height));
    }
}

// At 100 % the menu's font is 15 pixels high and the value entry's 16. Whatever JUCE adds around them scales with them.
TEST_F(Menus, MenusTextEntriesAndQuestionsAreDrawnAtTheScaleOfThePanel) {
    // The file has to exist, or saving to "Taken" would raise no question and the last popup would
    // be missing.
    filter->GetPresetsFolder().getChildFile("Taken.vlp").create();
    const auto sizeOf = [](juce::Component* window) {
        const juce::Rectangle bounds = window->getScreenBounds();
        const juce::Rectangle firstRow = window->getChildComponent(0)->getScreenBounds();
        return std::array{bounds.getWidth(), bounds.getHeight(), firstRow.getHeight()};
    };
    const auto open = [&](int popup) -> juce::Component* {
        switch (popup) {
            case 0: Click(Find<QnButton>("Preset")); break;
            case 1: Click(SliderOf(ParamIndex::LpCircuit)); break;
            case 2: DoubleClick(SliderOf(ParamIndex::LpRes)); break;
            default: editor->SaveFileChosen(filter->GetPresetsFolder().getChildFile("Taken"));
        }
        return Modal();
    };

    std::vector<std::array<int, 3>> atFullSize;
    // 100 % must come first, as that round fills atFullSize, which the other scales are measured
    // against.
    for (const auto& [id, scale] : {std::pair{33, 1.0f}, {31, 0.5f}, {32, 0.75f}, {35, 2.0f}}) {
        ChooseOption(id);
        for (int popup = 0; popup < 4; ++popup) {
            juce::Component* window = open(popup);
            ASSERT_NE(window, nullptr);
            if (scale == 1)
                atFullSize.push_back(sizeOf(window));
            for (size_t i = 0; i < 3; ++i)
                EXPECT_NEAR(sizeOf(window)[i], scale * atFullSize[popup][i], 1.5)
                    << "popup " << popup << " at " << scale;
            EXPECT_NEAR(window->getDesktopScaleFactor(), scale, 0.005) << "its fonts, at " << scale;
            // Dismisses the popup before the next one opens, so that Modal returns the new window.
            Choose(0);
        }
    }
    // The ratios above would also hold if each size were wrong by the same factor. This pins one
    // of them in pixels, the height of the value entry.
    EXPECT_EQ(atFullSize[2][1], 20);
}

TEST_F(Menus, TheWindowFollowsItsCornerAndARestoredScaleWithinItsLimits) {
    // Half of 1020 x 394 is added at the corner, which makes the scale 1.5.
    Drag(*editor->getChildComponent(1), {510, 197});
    Tick();
    EXPECT_EQ(Size(), juce::Point(1530, 591));
    EXPECT_EQ(filter->GetSettings().guiScale, 1.5f);

    // The scale is held between 0.5 and 2, and a NaN falls back to 1. The corrected value is also
    // written back to the setting: -3 gives a width of 510, and 510 / 1020 = 0.5.
    const std::pair<float, int> cases[]{{0.5f, 510}, {-3, 510}, {1e30f, 2040}, {NAN, 1020}};
    for (const auto& [scale, width] : cases) {
        filter->GetSettings().guiScale = scale;
        Tick();
        EXPECT_EQ(editor->getWidth(), width);
        EXPECT_EQ(filter->GetSettings().guiScale, width / 1020.0f);
    }
}

} // namespace
} // namespace Quarnel::Test
