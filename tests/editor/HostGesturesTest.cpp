/*
 * Performs each kind of edit that the editor offers and checks what the VST wrapper tells the host
 * about it. The hook on the instance appends begin, end and change calls to a list; the test
 * clears that list, acts on a widget and has Faults turn the calls into a text, which is empty
 * when all is well. The wrapper and the fixture point at one processor, which governs how both are
 * taken down.
 */
#include "plugin/vst/JuceVSTWrapper.h"
#include "tests/editor/EditorFixture.h"
#include "tools/host/VstInstance.h"

#include <set>

namespace Quarnel::Test {
namespace {

namespace P = ParamIndex;
using Hosting::VstInstance;
using Vst::HostOpcode;

// The processor inside the VST wrapper, in a host of ours that notes the edits that the wrapper tells it of. The editor
// is the processor's own, in the fixture's window.
class GesturesInAHost : public EditorFixture {
protected:
    // The hook is set once vst exists, so calls made while the wrapper is being created are not
    // noted.
    GesturesInAHost() {
        vst.onHostCall = [this](const VstInstance::HostCall& call) {
            if (call.opcode == HostOpcode::BeginEdit || call.opcode == HostOpcode::EndEdit ||
                call.opcode == HostOpcode::Automate)
                told.push_back(call);
            return std::nullopt;
        };
    }

    // The wrapper was given a unique_ptr to the same processor, so filter has to let go of it or
    // it would be deleted twice. The editor goes first, while its processor is still there: vst is
    // destroyed only after this body.
    ~GesturesInAHost() override {
        editor.reset();
        [[maybe_unused]] ResFiltFilter* const ownedByTheEffect = filter.release();
    }

    // What is wrong with the edits that the host heard: a change outside a gesture on its own index, a gesture begun
    // twice, ended unbegun or left open, a change of another parameter than the expected one (none for -1), or
    // another number of gestures that carry a change.
    std::string Faults(int expected, int gestures) {
        // open holds the gestures begun and not yet ended, changed every index that was set, and
        // changedInGesture the indexes set since their gesture began.
        std::set<int> open, changed, changedInGesture;
        juce::StringArray faults;
        int changingGestures = 0;
        // The exchange empties the list, so a second call would judge only newer edits.
        for (const auto& [opcode, index, value, number] : std::exchange(told, {})) {
            const juce::String name = juce::String(index);
            if (opcode == HostOpcode::BeginEdit && !open.insert(index).second)
                faults.add("begin " + name + " twice");
            if (opcode == HostOpcode::EndEdit && open.erase(index) == 0)
                faults.add("end " + name + " unbegun");
            // erase gives 1 if the gesture carried a change and 0 if not. Begin 5, set 5, set 5,
            // end 5 counts as one gesture; begin 5, end 5 counts as none and is no fault in
            // itself.
            if (opcode == HostOpcode::EndEdit)
                changingGestures += static_cast<int>(changedInGesture.erase(index));
            if (opcode != HostOpcode::Automate)
                continue;
            if (!open.contains(index))
                faults.add("set " + name + " outside a gesture");
            else
                changedInGesture.insert(index);
            // Changes outside a gesture are noted as well, so that the checks on the expected
            // index still see them.
            changed.insert(index);
        }
        for (const int index : open)
            faults.add("gesture on " + juce::String(index) + " left open");
        // No index equals -1, so with that as the expected one each change is reported.
        for (const int index : changed)
            if (index != expected)
                faults.add("set " + juce::String(index));
        if (expected >= 0 && !changed.contains(expected))
            faults.add("no change of " + juce::String(expected));
        if (changingGestures != gestures)
            faults.add(juce::String(changingGestures) + " gestures");
        return faults.joinIntoString(", ").toStdString();
    }

    std::vector<VstInstance::HostCall> told;
    VstInstance vst{[this](Vst::HostCallback host) {
        // The fixture has built filter by now, as base members come first. This unique_ptr is a
        // second owner of it until the destructor releases the other.
        return JuceVSTWrapper::Create(host, {}, std::unique_ptr<HostProcessor>(filter.get()));
    }};
};

TEST_F(GesturesInAHost, EveryChangeArrivesInsideAGestureOnItsOwnIndex) {
    const auto none = [] {};
    const auto ctrl = juce::ModifierKeys::commandModifier;
    QnSlider &cutoff = SliderOf(P::HpFreq), &resonance = SliderOf(P::LpRes), &pad = SliderOf(P::Pad);
    QnSlider &circuit = SliderOf(P::LpCircuit), &depth = SliderOf(P::DepthLfo1);
    // A macro knob edits the parameter that DestSelect points it to. With "Lp Freq" selected, the
    // LFO 1 depth knob has to report index 98 and not its own.
    constexpr int LpFreqOfLfo1 = 98, NoParameter = -1;

    // Edits made by prepare are not judged, only those of act. The trigger button expects 2
    // gestures since its press and its release each make one.
    const struct {
        const char* gesture;
        std::function<void()> prepare, act;
        int changed, gestures;
    } rows[]{
        {"knob drag", none,
         [&] {
             Drag(cutoff, {0, -100});
         },
         P::HpFreq, 1},
        {"macro knob drag", none,
         [&] {
             Drag(depth, {0, -100});
         },
         LpFreqOfLfo1, 1},
        {"wheel movement on a knob", none,
         [&] {
             for (int notch = 0; notch < 3; ++notch)
                 Wheel(resonance, Notch);
             // The gesture ends only after the wheel has rested. Without the wait it would be
             // reported as left open.
             RestWheel();
         },
         P::LpRes, 1},
        {"wheel movement on a macro knob", none,
         [&] {
             Wheel(depth, -Notch);
             Wheel(depth, -Notch);
             RestWheel();
         },
         LpFreqOfLfo1, 1},
        {"wheel movement on a selector", none,
         [&] {
             Wheel(pad, -Notch);
             Wheel(pad, -Notch);
             RestWheel();
         },
         P::Pad, 1},
        {"item selector click", none,
         [&] {
             Click(pad, {0, 16});
         },
         P::Pad, 1},
        {"increment button", none, [&] { Click(Find<QnButton>("qnbuttoninc 19")); }, P::Pad, 1},
        {"source button", none, [&] { Click(Find<QnButtonSource>("Env 1")); }, P::SourceView, 1},
        {"destination button", none, [&] { Click(Find<QnButtonDest>("Hp Res")); }, P::DestSelect, 1},
        {"toggle button", none, [&] { Click(ButtonOf(P::Lp4Pole)); }, P::Lp4Pole, 1},
        {"power button", none, [&] { Click(ButtonOf(P::Power)); }, P::Power, 1},
        {"trigger press and release", none, [&] { Click(ButtonOf(P::Lfo1Trig)); }, P::Lfo1Trig, 2},
        {"Ctrl-click reset", [&] { Set(P::LpRes, "90 %"); }, [&] { Click(resonance, {}, ctrl); }, P::LpRes, 1},
        {"Ctrl-click reset of a macro",
         [&] {
             // The loop selects "Lp Freq" before prepare runs, so this choice of "Post" wins and
             // the reset has to arrive on P::Post.
             Set(P::Post, "-12 dB");
             Set(P::DestSelect, "Post");
         },
         [&] { Click(SliderOf(P::DestValue), {}, ctrl); }, P::Post, 1},
        {"double click on a mark", none,
         [&] {
             // Off the centre the double click picks a mark; at the centre, as in the next row, it
             // opens the text entry.
             DoubleClick(resonance, {55, -20});
         },
         P::LpRes, 1},
        {"typed value",
         [&] {
             DoubleClick(resonance);
             // The text is put in beforehand, so that act only adds nothing and presses Return,
             // which commits it.
             Entry().setText("40");
         },
         [&] { Type(""); }, P::LpRes, 1},
        {"typed value of a macro",
         [&] {
             DoubleClick(depth);
             Entry().setText("12 st");
         },
         [&] { Type(""); }, LpFreqOfLfo1, 1},
        {"text selector menu pick", [&] { Click(circuit); }, [&] { Choose(4); }, P::LpCircuit, 1},
        {"text selector drag", none,
         [&] {
             Drag(circuit, {0, 90});
         },
         P::LpCircuit, 1},
        {"LFO 2 step drawing",
         [&] {
             Set(P::SourceView, "Lfo 2");
             Set(P::Lfo2Active, "Yes");
         },
         [&] {
             // Drawn steps are not host parameters, so neither a change nor a gesture may arrive.
             Drag(Find<QnVisualiser>("").modVisualiser, {210, -42});
         },
         NoParameter, 0},
    };

    for (const auto& row : rows) {
        SCOPED_TRACE(row.gesture);
        // Some rows select another destination, so it is set afresh for each.
        Set(P::DestSelect, "Lp Freq");
        row.prepare();
        // The refresh shows the editor what prepare set, and must come before the clear so that
        // nothing it causes is counted.
        Tick();
        told.clear();
        row.act();
        EXPECT_EQ(Faults(row.changed, row.gestures), "");
        Tick();
    }
}

} // namespace
} // namespace Quarnel::Test
