/*
 * Drives the editor with simulated mouse, wheel, typing and audio blocks, and checks what reaches
 * the processor, the host and the screen. Input goes to a widget found by name or index; the
 * parameter is then read back from the filter, and the gestures from the host's log. Take empties
 * that log, so stray entries have to be taken before the step under test. Changes in the processor
 * travel the other way, and show once Tick or timerCallback has run.
 */
#include "editor/MenuIds.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/RepaintCounter.h"

namespace Quarnel::Test {
namespace {

namespace P = ParamIndex;

// The order is that of the matrix, so Source(1) is Lfo 2 and Dest(6) is Post. The texts also serve
// as values of SourceView and DestSelect.
const char* const SourceNames[]{"Lfo 1", "Lfo 2", "Env 1", "Env 2", "Fm"};
const char* const DestNames[]{"Hp Freq", "Hp Res", "Shift", "Lp Freq", "Lp Res", "Pre", "Post"};

// Gesture(4) is "begin 4, set 4, end 4". A drag of several moves is expected to look the same, so
// repeated sets count as one in the log.
std::string Gesture(int index) {
    const std::string number = std::to_string(index);
    return "begin " + number + ", set " + number + ", end " + number;
}

class Controls : public EditorFixture {
protected:
    QnButton& Dest(int dest) { return Find<QnButtonDest>(DestNames[dest]); }
    QnButton& Source(int source) { return Find<QnButtonSource>(SourceNames[source]); }
    std::string Info() { return Find<QnLabel>("Info").getText().toStdString(); }
    std::string ItemText(int index, int item) {
        // Aims at the middle of the item's share of the range: item 3 of 10 is read at 0.35, clear
        // of the borders where rounding could pick a neighbour.
        const float items = static_cast<float>(filter->getParameterNumSteps(index));
        return filter->getParameterTextForValue(index, (static_cast<float>(item) + 0.5f) / items).toStdString();
    }

    // The widget through which the user reaches a parameter. For a cell of the matrix, it selects the destination.
    juce::Component& Reach(int index) {
        // Widgets outside the matrix carry their parameter's index in their ID, such as "qnslider
        // 4" for the Hp Freq knob.
        if (index < P::FirstCell || index >= P::Power)
            return *editor->getChildComponent(0)->findChildWithID((HasSlider(index) ? "qnslider " : "qnbutton ") +
                                                                  juce::String(index));
        // The sources run fastest in the numbering of the cells: 98 and 100 are Lfo 1 and Env 1
        // for the same destination. The click can leave a gesture of its own in the host's log.
        Click(Dest((index - P::FirstCell) / ModSourceCount));
        return SliderOf(P::DepthLfo1 + (index - P::FirstCell) % ModSourceCount);
    }

    static bool IsTextSelector(int index) {
        return index == P::LpCircuit || index == P::HpCircuit || index == P::Routing || index == P::Lfo2Steps ||
               index == P::Lfo2Pattern;
    }

    // Triggers have buttons whatever isParameterSwitch says, so the name is checked as well.
    bool HasSlider(int index) {
        return !filter->isParameterSwitch(index) && !filter->getParameterName(index).endsWith("Trig");
    }
};

TEST_F(Controls, EveryParameterShowsTheHostsChangeAndFollowsTheMouse) {
    for (int index = 0; index < P::HostCount; ++index) {
        if (index == P::SourceView || index == P::DestSelect)
            continue; // Radio buttons are tested below.
        SCOPED_TRACE(filter->getParameterName(index));
        // Earlier rounds may have changed these. Lfo 2 has to be active and in view for its
        // pattern and step selectors to be visible.
        Set(P::Power, "Yes");
        Set(P::SourceView, "Lfo 2");
        Set(P::Lfo2Active, "Yes");
        juce::Component& widget = Reach(index);

        // Ends at 0, from where the mouse has to raise the value below.
        for (const float value : {1.0f, 0.0f}) {
            filter->setParameter(index, value);
            Tick();
            // Drops what the change itself logged, so that the log then shows whether the editor's
            // update sent anything back to the host.
            host.Take();
            editor->timerCallback();
            EXPECT_NEAR(dynamic_cast<ControlValue&>(widget).GetNormalised(), value, 0.04); // Step counts snap.
            EXPECT_EQ(host.Take(), "");
        }

        // A stepless slider needs a drag to change, and 100 units up are a quarter of its range.
        const bool isKnob = HasSlider(index) && filter->getParameterNumSteps(index) == 0;
        Press(widget);
        if (isKnob)
            MoveTo(widget, {0, -100});
        // Power and the menus act on release. The others are checked while still held, since a
        // trigger falls back to 0 when it is let go.
        if (index == P::Power || IsTextSelector(index))
            Release();
        if (Modal() != nullptr)
            Choose(2);
        EXPECT_GT(filter->getParameter(index), 0.05f);
        Release();
        EXPECT_NE(host.Take().find("set " + std::to_string(index)), std::string::npos);
    }
}

TEST_F(Controls, RadioButtonsSendOneGestureAndShowTheHostsChoice) {
    const auto check = [&](int index, const char* name, const char* other, auto& button) {
        SCOPED_TRACE(name);
        Set(index, other);
        Tick();
        EXPECT_FALSE(button.getToggleState());
        Set(index, name);
        Tick();
        EXPECT_TRUE(button.getToggleState());
        // Back to the other choice, so that the click has something to change.
        Set(index, other);
        Tick();
        host.Take();

        Click(button);
        EXPECT_EQ(Text(index), name);
        EXPECT_EQ(host.Take(), Gesture(index));
    };
    for (int source = 0; source < 5; ++source)
        check(P::SourceView, SourceNames[source], source == 0 ? "Off" : "Lfo 1", Source(source));
    for (int dest = 0; dest < 7; ++dest)
        check(P::DestSelect, DestNames[dest], DestNames[(dest + 1) % 7], Dest(dest));
}

TEST_F(Controls, ADragIsOneGestureAndCoversTheRangeIn400Units) {
    // Upwards is negative, and 200 of the 400 units take the knob from 0 to 0.5.
    Drag(SliderOf(P::HpFreq), {0, -200});
    EXPECT_NEAR(filter->getParameter(P::HpFreq), 0.5f, 1e-3f);
    EXPECT_EQ(host.Take(), Gesture(4));
    Tick();
    EXPECT_EQ(Info(), "Hp Freq: " + Text(P::HpFreq));
}

TEST_F(Controls, AMacroKnobStandsForTheSelectedDestination) {
    Drag(SliderOf(P::DepthLfo1), {0, -100});
    // The host sees the cell for this source and the selected destination, not the macro knob's
    // own index.
    EXPECT_EQ(host.Take(), Gesture(98));

    DoubleClick(SliderOf(P::DepthLfo1));
    host.Take();
    Type("12 st");
    EXPECT_EQ(Text(98), "12.0 st");
    EXPECT_EQ(host.Take(), Gesture(98));

    // Its default is that of the destination, and not the top of the range as for the cutoff.
    Set(P::Post, "-12 dB");
    Click(Dest(6));
    Tick();
    // A command click restores the default, which DestValue has to take from Post; Post was moved
    // to -12 dB for this.
    Click(SliderOf(P::DestValue), {}, juce::ModifierKeys::commandModifier);
    EXPECT_EQ(filter->getParameter(P::Post), filter->getParameterDefaultValue(P::Post));
}

TEST_F(Controls, AGestureEndsOnTheIndexThatItBeganOn) {
    Press(SliderOf(P::DepthEnv1));
    // The destination changes in mid-drag, so DepthEnv1 now stands for another cell. Cell 100 must
    // still get its end, or its gesture would stay open in the host.
    Set(P::DestSelect, "Post");
    Tick();
    MoveTo(SliderOf(P::DepthEnv1), {0, -100});
    Release();
    EXPECT_EQ(host.Take(), Gesture(100));
}

TEST_F(Controls, ClosingTheEditorEndsADragAndReleasesATrigger) {
    Press(SliderOf(P::Mix));
    MoveTo(SliderOf(P::Mix), {0, 50});
    // Replaces the editor while the button is held. The old one has to close the gesture, and the
    // release that follows must add nothing.
    OpenEditor();
    Release();
    EXPECT_EQ(host.Take(), Gesture(18));

    Press(SliderOf(P::LpCircuit));
    MoveTo(SliderOf(P::LpCircuit), {0, 50});
    OpenEditor();
    Release();
    EXPECT_EQ(host.Take(), Gesture(9));

    // A wheel gesture has no release and stays open until the wheel rests, so closing the editor
    // has to end it.
    Wheel(SliderOf(P::LpRes), Notch);
    OpenEditor();
    EXPECT_EQ(host.Take(), Gesture(1));

    Press(ButtonOf(P::Env1Trig));
    editor.reset();
    // The press to 1 and the fall back to 0 are gestures of their own, hence two in the log.
    EXPECT_EQ(filter->getParameter(P::Env1Trig), 0);
    EXPECT_EQ(host.Take(), Gesture(56) + ", " + Gesture(56));
}

TEST_F(Controls, ATriggerIsReleasedHoweverShortThePress) {
    for (const bool ticks : {true, false}) {
        Press(ButtonOf(P::Lfo1Trig));
        EXPECT_EQ(filter->getParameter(P::Lfo1Trig), 1);
        // Without the tick, press and release follow each other with no audio block between them,
        // and the host must still get both.
        if (ticks)
            Tick();
        Release();
        EXPECT_EQ(filter->getParameter(P::Lfo1Trig), 0);
        EXPECT_EQ(host.Take(), Gesture(29) + ", " + Gesture(29));
    }
}

TEST_F(Controls, SelectorsTakeTheItemClickedOrTheNextOne) {
    Click(SliderOf(P::Pad), {0, 16});
    EXPECT_EQ(Text(P::Pad), "-6 dB");
    EXPECT_EQ(host.Take(), Gesture(19));

    // The button goes on to the next item and wraps round from -12 dB to +12 dB.
    for (const char* next : {"-12 dB", "+12 dB", "+6 dB"}) {
        Click(Find<QnButton>("qnbuttoninc 19"));
        EXPECT_EQ(Text(P::Pad), next);
        EXPECT_EQ(host.Take(), Gesture(19));
    }
}

TEST_F(Controls, ATextSelectorOpensItsMenuWhenClickedAndStepsItemByItemWhenDragged) {
    QnSlider& circuit = SliderOf(P::LpCircuit);
    Press(circuit);
    // A press may still turn into a drag, so the menu waits for the release.
    EXPECT_EQ(Modal(), nullptr);
    Release();
    ASSERT_NE(Modal(), nullptr);
    EXPECT_EQ(Modal()->getNumChildComponents(), 10);
    // The menu counts from 1, so this is item 3, whose middle is (3 + 0.5) / 10 = 0.35.
    Choose(4);
    EXPECT_FLOAT_EQ(filter->getParameter(P::LpCircuit), 0.35f);
    EXPECT_EQ(host.Take(), Gesture(9));

    // 400 units over ten items, counted from the item that the drag began on: a step is 40 units.
    Tick();
    Press(circuit);
    // Distances count from the press and not from the last move: 130 units are 3 whole steps, so
    // item 3 + 3 = 6, and -85 units are 2 steps back, so item 1. 1000 units stop at the last item.
    // Unlike on a knob, dragging down goes to higher items.
    for (const auto& [down, item] : {std::pair(30.0f, 3), {45, 4}, {130, 6}, {-85, 1}, {-40, 2}, {1000, 9}}) {
        MoveTo(circuit, {0, down});
        EXPECT_EQ(Text(P::LpCircuit), ItemText(P::LpCircuit, item)) << down;
        EXPECT_EQ(circuit.NormalisedToText(circuit.GetNormalised()).toStdString(), Text(P::LpCircuit));
    }
    Release();
    EXPECT_EQ(Modal(), nullptr);
    EXPECT_EQ(host.Take(), Gesture(9));

    // A drag that never reaches the next item changes nothing, and opens nothing.
    Drag(circuit, {0, -30});
    EXPECT_EQ(Text(P::LpCircuit), ItemText(P::LpCircuit, 9));
    EXPECT_EQ(Modal(), nullptr);
    EXPECT_EQ(host.Take(), "");
}

TEST_F(Controls, OneWheelNotchIsOneItemOnASelectorAndASmallEvenStepOnAKnob) {
    for (const int index : {P::Pad, P::LpCircuit}) {
        SCOPED_TRACE(filter->getParameterName(index));
        QnSlider& selector = SliderOf(index);
        filter->setParameter(index, 0);
        Tick();
        // A notched wheel moves one item a turn, whatever the size: -0.04 and 10 * Notch both
        // count once. Smooth deltas add up instead, so the first -0.1 changes nothing and the
        // second reaches item 3. Negative is forwards.
        const struct {
            float delta;
            bool isSmooth;
            int item;
        } turns[]{{-Notch, false, 1}, {-Notch, false, 2}, {Notch, false, 1}, {-0.04f, false, 2},
                  {-0.1f, true, 2},   {-0.1f, true, 3},   {Notch, false, 2}, {10 * Notch, false, 1}};
        for (const auto& [delta, isSmooth, item] : turns) {
            Wheel(selector, delta, isSmooth);
            EXPECT_EQ(Text(index), ItemText(index, item)) << delta;
        }
        // The gesture ends only when the wheel rests, so the eight turns before are one to the
        // host.
        RestWheel();
        EXPECT_EQ(host.Take(), Gesture(index));
    }

    Set(P::LpRes, "50 %");
    Tick();
    // Collects the start and four readings. The three turns up must be evenly spaced, and the turn
    // back has to land where the second one did, so values[4] equals values[2].
    std::vector<float> values{filter->getParameter(P::LpRes)};
    for (const float delta : {Notch, Notch, Notch, -Notch}) {
        Wheel(SliderOf(P::LpRes), delta);
        values.push_back(filter->getParameter(P::LpRes));
    }
    const float step = values[1] - values[0];
    EXPECT_GT(step, 0.01f);
    EXPECT_LT(step, 0.05f);
    EXPECT_NEAR(values[2] - values[1], step, 1e-6f);
    EXPECT_NEAR(values[3] - values[2], step, 1e-6f);
    EXPECT_NEAR(values[4], values[2], 1e-6f);
    EXPECT_EQ(host.Take(), "begin 1, set 1");
    RestWheel();
    EXPECT_EQ(host.Take(), "end 1");

    const float routing = filter->getParameter(P::Routing);
    Wheel(SliderOf(P::Routing), -Notch);
    EXPECT_EQ(filter->getParameter(P::Routing), routing);
}

TEST_F(Controls, ADoubleClickTypesAValueOrJumpsToAMark) {
    QnSlider& knob = SliderOf(P::LpRes);
    DoubleClick(knob, {55, -20}); // on the fifth of six marks, at 9 degrees
    EXPECT_EQ(Text(P::LpRes), "100 %");
    // Only the end of the log is compared, as the clicks may have left entries before it.
    EXPECT_TRUE(host.Take().ends_with(Gesture(1)));

    DoubleClick(knob);
    EXPECT_EQ(Entry().getHighlightedText(), "100 %");
    EXPECT_EQ(Entry().getScreenBounds(), juce::Rectangle(120, 20).withCentre(knob.getScreenBounds().getCentre()));
    host.Take();
    Type("40");
    EXPECT_EQ(Text(P::LpRes), "40 %");
    EXPECT_EQ(host.Take(), Gesture(1));

    // Escape and an empty text both have to leave the 40 % from before.
    DoubleClick(knob);
    Type("70", juce::KeyPress::escapeKey);
    DoubleClick(knob);
    Type("");
    EXPECT_EQ(Text(P::LpRes), "40 %");

    DoubleClick(knob);
    Entry().setText("55");
    Click(Find<QnLabel>("Ver"));
    DeliverMessages();
    EXPECT_EQ(Text(P::LpRes), "55 %");
    EXPECT_EQ(Modal(), nullptr);
}

TEST_F(Controls, ATypedValueIsAppliedOnlyByAPressInOurOwnWindow) {
    QnSlider& knob = SliderOf(P::LpRes);
    const juce::Rectangle<int> ownWindow = editor->getScreenBounds();
    const juce::Point<int> label = Find<QnLabel>("Ver").getScreenBounds().getCentre();
    const struct {
        const char* focusGoesTo;
        std::optional<juce::Point<int>> press;
        const char* result;
    } cases[]{
        {"the host's window, clicked", ownWindow.getBottomRight() + juce::Point(100, 100), "40 %"},
        {"another window, without a click", std::nullopt, "40 %"},
        {"our window, before it hears of the click", label, "55 %"},
    };
    for (const auto& [focusGoesTo, press, result] : cases) {
        SCOPED_TRACE(focusGoesTo);
        Set(P::LpRes, "40 %");
        Tick();
        DoubleClick(knob);
        Entry().setText("55");
        {
            // The button is held at this spot while the entry loses the focus, and is let go at
            // the end of the block, before messages are delivered again. Without a press, the loss
            // of focus alone must discard the text.
            std::optional<PointerButtonHeld> hand;
            if (press)
                hand.emplace(press->x, press->y);
            Entry().giveAwayKeyboardFocus();
            DeliverMessages();
        }
        DeliverMessages();
        EXPECT_EQ(Text(P::LpRes), result);
        EXPECT_EQ(Modal(), nullptr);
    }
}

TEST_F(Controls, StepsAreDrawnIntoTheSelectedPatternWhileLfo2IsShown) {
    QnSlider& pattern = SliderOf(P::Lfo2Pattern);
    Click(Source(1));
    Tick();
    EXPECT_FALSE(pattern.isVisible());

    // As when a preset is loaded with the audio stopped.
    Set(P::SourceView, "Fm");
    Set(P::Lfo2Active, "Yes");
    Set(P::SourceView, "Lfo 2");
    editor->timerCallback();
    EXPECT_TRUE(pattern.isVisible() && SliderOf(P::Lfo2Steps).isVisible());

    Click(pattern);
    Choose(3);
    Tick();
    Click(SliderOf(P::Lfo2Steps));
    Choose(7); // eight steps
    Tick();
    const auto shownName = [&] {
        Tick();
        return Find<QnButton>("Preset").getButtonText().toStdString();
    };
    // Starts from an unmarked name, so that the asterisk at the end comes from the drawing.
    filter->GetCurrentPreset().ClearChanges();
    const std::string name = shownName();
    // This far to the right lies the last of the eight steps, index 7. The third menu item chose
    // pattern 2, so that one changes while pattern 0 stays as it was.
    Click(Find<QnVisualiser>("").modVisualiser, {210, -42});
    EXPECT_FLOAT_EQ(filter->GetCurrentPreset().GetStepValue(2, 7), 0.75f);
    EXPECT_EQ(filter->GetCurrentPreset().GetStepValue(0, 7), 0);
    EXPECT_EQ(shownName(), name + "*");
}

// The mouse stands on whole pixels of the window, of which the display's edge rows may lie partly under the selectors.
TEST_F(Controls, EveryStepCanBeClickedToNoneAndToFullAtEveryScale) {
    constexpr int Steps = 32;
    Set(P::Lfo2Active, "Yes");
    Set(P::SourceView, "Lfo 2");
    Set(P::Lfo2Steps, "32");
    Tick();
    QnModVisualiser& scope = Find<QnVisualiser>("").modVisualiser;
    const auto windowPoint = [&](float x, float y) { return editor->getLocalPoint(&scope, juce::Point(x, y)); };

    for (const int size : {0, 1, 2, 4}) { // 50 %, 75 %, 100 % and 200 %
        ChooseOption(MenuId::FirstScale + size);
        // The two rows are the last and the first whole pixels within the display: edges at 20.5
        // and 100.5 would give 21 as the highest and 100 as the lowest.
        const float lowest = std::ceil(windowPoint(0, static_cast<float>(scope.getHeight())).y) - 1;
        const float highest = std::ceil(windowPoint(0, 0).y);
        for (int step = 0; step < Steps; ++step) {
            // Aims at the middle of the step. The steps share the width less 4 units, and begin 1
            // unit from the left.
            const float x = std::round(windowPoint(1 + (step + 0.5f) * (scope.getWidth() - 4) / Steps, 0).x);
            for (const auto& [y, value] : {std::pair{lowest, 0.0f}, {highest, 1.0f}}) {
                // Click counts from the widget's centre, so the centre is taken off the point in
                // the window.
                Click(*editor, juce::Point(x, y) - editor->getLocalBounds().toFloat().getCentre());
                EXPECT_EQ(filter->GetCurrentPreset().GetStepValue(0, step), value)
                    << "step " << step << " at " << editor->getWidth() << " pixels wide";
            }
        }
        // A click that landed on a selector instead would have opened its menu.
        EXPECT_EQ(Modal(), nullptr);
    }
}

TEST_F(Controls, MatrixButtonsShowWhatIsInUseAndConnected) {
    const auto look = [](QnButton& button) {
        return button.createComponentSnapshot(button.getLocalBounds()).getPixelAt(button.getWidth() - 12, 11);
    };
    // The source comes first: Env 1 goes to Hp Res and Lp Freq, and Fm to Pre, whose modulation is
    // then switched off.
    Set(P::Cell(2, 1), "50 %");
    Set(P::Cell(2, 3), "12 st");
    Set(P::Cell(4, 5), "-50 %");
    Set(P::ModPre, "No");
    for (int block = 0; block < 20; ++block)
        Tick();

    // One digit for each button, in the order of the names. Env 1 and Fm, which feed cells, show
    // frame 6, as Hp Res does, while Pre shows 4 because of ModPre.
    std::string frames;
    for (int source = 0; source < 5; ++source)
        frames += std::to_string(Source(source).GetFrameIndex());
    for (int dest = 0; dest < 7; ++dest)
        frames += std::to_string(Dest(dest).GetFrameIndex());
    EXPECT_EQ(frames, "30606" + std::string("0603040"));

    const juce::Colour connected = look(Dest(1)), unconnected = look(Dest(5));
    // While Env 1 is held, Hp Res must look different because a cell connects them. Pre, fed by Fm
    // alone, must not.
    Press(Source(2));
    Tick();
    EXPECT_NE(look(Dest(1)), connected);
    EXPECT_EQ(look(Dest(5)), unconnected);
    Release();
    Tick();
    EXPECT_EQ(look(Dest(1)), connected);
}

TEST_F(Controls, TheLightsAndLabelsFollowTheProcessor) {
    EXPECT_EQ(Info(), "Lp Freq: " + Text(P::LpFreq));
    EXPECT_EQ(Find<QnLabel>("IO").getText(), "Stereo");

    Set(P::Env2Active, "Yes");
    // Gives the lights twenty blocks in which to rise above the threshold.
    for (int block = 0; block < 20; ++block)
        Tick();
    for (const char* lit : {"PadLed", "LpDriveLed", "Env2Led"})
        EXPECT_GT(Find<QnLed>(lit).GetNormalised(), 0.05) << lit;
    for (const char* dark : {"Env1Led", "FmLed0", "MidiLed", "Lfo1Led1"})
        EXPECT_EQ(Find<QnLed>(dark).GetNormalised(), 0) << dark;

    // The editor has to go first, as it works on the processor that is about to be replaced.
    editor.reset();
    filter = MakeProcessor(44100, 2);
    OpenEditor();
    EXPECT_EQ(Find<QnLabel>("IO").getText(), "Mono SC");
}

TEST_F(Controls, ATickWithNothingChangedRepaintsNothing) {
    auto& repaints = RepaintCounter::AttachTo(*editor);
    filter->GetSettings().checkIo = true;
    for (const int index : {P::Lfo1Active, P::Lfo2Active, P::Env1Active, P::Env2Active, P::FmActive})
        Set(index, "Yes");
    for (const char* source : SourceNames) {
        Set(P::SourceView, source);
        Tick();
        // Shows that the counter does see repaints, without which the 0 after a second update,
        // with no block between, would mean nothing.
        EXPECT_GT(repaints.Take(), 0) << source;
        editor->timerCallback();
        EXPECT_EQ(repaints.Take(), 0) << source;
    }
}

TEST_F(Controls, IoWarningsLastUntilTheyAreClickedAway) {
    auto& indicator = Find<QnButtonCheckIo>("checkio");
    auto& settings = filter->GetSettings();
    EXPECT_FALSE(indicator.isVisible());
    ChooseOption(MenuId::CheckIo);
    EXPECT_TRUE(settings.checkIo && indicator.isVisible());

    for (const Point place : {Point(0, -8), Point(-55, -8)}) { // on the letters, and on the bare panel
        // Raised anew for each place, since the click before has cleared them.
        settings.inputError = true;
        settings.outputError = true;
        Tick();
        // Time alone must not clear the warning, so it has to outlast a tick.
        EXPECT_TRUE(settings.inputError);
        Click(indicator, place);
        EXPECT_FALSE(settings.inputError || settings.outputError);
    }
}

} // namespace
} // namespace Quarnel::Test
