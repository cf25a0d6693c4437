/*
 * Follows a parameter change from the knob position to the listener and the engine's setter. The
 * fixture is both the queue and the listener: a queued parameter reports its change at once, while
 * the setter runs when Drain calls Apply, which hands the value back to the parameter. Setters and
 * the fixture log what reaches them, and tests take these logs step by step. The later tests add
 * rows, macros and tempo-synced rates on the same path.
 */
#include "params/ConvertEnum.h"
#include "params/ConvertLfoRate.h"
#include "params/ParamGroup.h"
#include "params/ParamTmpl.h"

#include <gmock/gmock.h>

#include <cmath>

namespace Quarnel::Test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Stands in for the engine, and notes the arguments of every call.
struct Setters {
    // The template arguments fix the type in which a parameter must deliver its value; the log
    // then turns everything into floats, so true reads as 1.
    template <class... Arguments>
    void Set(Arguments... arguments) {
        calls.push_back({static_cast<float>(arguments)...});
    }

    std::vector<std::vector<float>> calls;
};

using Call = std::vector<float>;
using Report = std::tuple<int, float, bool>;
using FloatParam = ParamSTmpl<float, Direct1<&Setters::Set<float>>>;

class Params : public testing::Test, protected IndexedValueSetter, ParamListener {
protected:
    // The group gets its size first, as the queue needs one place for each of its eight
    // parameters.
    Params() {
        group.SetSize(8);
        group.SetNextListener(this);
        Init(group.GetSize());
    }

    // Indices follow the order of the calls, starting at 0, and the tests rely on that in their
    // expected reports. The group takes ownership; the reference is for the test.
    template <class P>
    P& Add(auto... arguments) {
        const int index = count++;
        group.SetParam(index, std::make_unique<P>(index, "Name", arguments...));
        return static_cast<P&>(*group[index]);
    }

    // Taking a log also empties it, so each expectation covers just what happened since the one
    // before.
    std::vector<Call> TakeCalls() { return std::exchange(setters.calls, {}); }
    std::vector<Report> TakeReports() { return std::exchange(reports, {}); }

    std::vector<Call> DrainCalls() {
        Drain();
        return TakeCalls();
    }

    // The converter and the setters are declared before the group, so they outlive the parameters
    // that point to them.
    const ConvertFloat percent{"0 %, 100 %", "%", 0};
    // Lets the tests pass the fixture on as a queue.
    IndexedValueSetter* const queue = this;
    Setters setters;
    ParamGroup group;

private:
    // The drain's way back: it knows an index and a value, and the parameter at that index calls
    // its setter.
    void Apply(int index, float value) override { group[index]->ApplyValue(value); }
    void ParamChanged(int index, float value, bool notify) override { reports.emplace_back(index, value, notify); }

    std::vector<Report> reports;
    int count = 0;
};

TEST_F(Params, AQueuedChangeIsReportedAtOnceAndAppliedByTheDrain) {
    auto& param = Add<FloatParam>("25 %", &percent, &setters, queue);
    // The first value equals the initial one, the third repeats the second and NaN is ignored, so
    // none of them is reported. 7 is limited to 1. The drain then sends one call, with the latest
    // value.
    for (const float value : {0.25f, 0.5f, 0.5f, NAN, 7.0f})
        group.SetParamNormalised(0, value);
    EXPECT_THAT(TakeReports(), ElementsAre(Report{0, 0.5f, false}, Report{0, 1, false}));
    EXPECT_THAT(TakeCalls(), IsEmpty());
    EXPECT_EQ(param.GetApplied(), 0.25f);

    EXPECT_THAT(DrainCalls(), ElementsAre(Call{100}));
    EXPECT_EQ(param.GetApplied(), 1);

    // A forced change is reported and queued although the value is the same.
    param.SetNormalisedForced(1, true);
    EXPECT_THAT(TakeReports(), ElementsAre(Report{0, 1, true}));
    EXPECT_THAT(DrainCalls(), ElementsAre(Call{100}));
}

// Another thread's change may land while the listener is told of this one. The host is told once, but what the
// listener keeps must be the value that goes on to the setter.
TEST_F(Params, TheListenerEndsWithTheLatestValueWhenAChangeIsOvertaken) {
    // The full name is needed, since within the fixture the short one means its private base and
    // is inaccessible.
    struct Overtaken : Quarnel::ParamListener {
        void ParamChanged(int, float value, bool notify) override {
            // This nested change is reported first and stores 0.75; then the outer call overwrites
            // last with its stale 0.5. The parameter has to notice this and report 0.75 again,
            // without notifying the host a second time. Setting 0.75 once more changes nothing,
            // which ends the recursion.
            param->SetNormalised(0.75f, nullptr, false, false);
            last = value;
            notified += notify ? 1 : 0;
        }

        Param* param = nullptr;
        float last = 0;
        int notified = 0;
    };
    for (const bool notify : {false, true}) {
        Overtaken listener;
        listener.param = &Add<FloatParam>("25 %", &percent, &setters, queue);
        listener.param->SetListener(&listener);
        listener.param->SetNormalised(0.5f, nullptr, notify, false);
        EXPECT_EQ(listener.last, 0.75f) << notify;
        EXPECT_EQ(listener.notified, notify ? 1 : 0);
    }
}

TEST_F(Params, SettersReceiveTheirOwnTypeAndIndices) {
    const ConvertSwitch onOff;
    // Has no queue, so its setter runs at once, and the calls are there without a drain.
    Add<ParamTmpl<int, Direct1<&Setters::Set<int>>>>("0", &percent, &setters);
    // The numbers ahead of the queue are fixed indices that the setter receives before the value:
    // 4 here, 6 and 2 below.
    Add<ParamISTmpl<bool, Direct2<&Setters::Set<int, bool>>>>("No", &onOff, &setters, 4, queue);
    Add<ParamIISTmpl<float, Direct3<&Setters::Set<int, int, float>>>>("0", &percent, &setters, 6, 2, queue);

    // An int setter gets the nearest whole number: 2.49 becomes 2 and 2.51 becomes 3.
    group.SetParamNormalised(0, 0.0249f);
    group.SetParamNormalised(0, 0.0251f);
    EXPECT_THAT(TakeCalls(), ElementsAre(Call{2}, Call{3}));

    // The switch turns on at exactly 0.5; 0.49 below is off again.
    group.SetParamNormalised(1, 0.5f);
    group.SetParamNormalised(2, 0.5f);
    EXPECT_THAT(DrainCalls(), ElementsAre(Call{4, 1}, Call{6, 2, 50}));
    group.SetParamNormalised(1, 0.49f);
    EXPECT_THAT(DrainCalls(), ElementsAre(Call{4, 0}));
}

TEST_F(Params, ATriggerBetweenTwoDrainsArrivesAsAPulse) {
    Add<ParamTTmpl<float, Direct1<&Setters::Set<float>>>>("0", &percent, &setters, queue);
    // An ordinary queued parameter would keep just the final 0, and the engine would miss the
    // trigger. A rise without a return to 0, as in the second pair, still merges into its last
    // value.
    group.SetParamNormalised(0, 1);
    group.SetParamNormalised(0, 0);
    EXPECT_THAT(DrainCalls(), ElementsAre(Call{100}, Call{0}));
    group.SetParamNormalised(0, 0.25f);
    group.SetParamNormalised(0, 0.5f);
    EXPECT_THAT(DrainCalls(), ElementsAre(Call{50}));
}

TEST_F(Params, ARowParameterShowsAndSetsItsSelectedEntry) {
    const ConvertEnumValues counts;
    const Relaxed<int> entries[] = {4, 13};
    using RowParam = ParamS1DTmpl<int, Direct2<&Setters::Set<int, int>>>;
    auto& param = Add<RowParam>("4", &counts, &setters, queue, std::span(entries));
    // Entry 1 holds 13, which is not a listed count, so it is shown and sent as 12, at position
    // 10.5 / 16. Selecting the same entry again reports nothing. The setter gets the row's index
    // before the value.
    param.Select(1);
    param.Select(1);
    EXPECT_THAT(TakeReports(), ElementsAre(Report{0, 10.5f / 16, true}));
    EXPECT_THAT(DrainCalls(), ElementsAre(Call{1, 12}));
}

TEST_F(Params, AMacroStandsForItsSelectedMemberAlone) {
    const ConvertAmp gain;
    auto& first = Add<FloatParam>("25 %", &percent, &setters, queue);
    auto& second = Add<FloatParam>("-oo dB", &gain, &setters, queue);
    auto& macro = Add<ParamMacro>();
    group.LinkMember(&macro, &first);
    group.LinkMember(&macro, &second);
    ModeRelay relay;
    relay.Add(&macro);

    // Selecting a member makes the macro, at index 2, take on and report that member's value.
    relay.SetMode(0);
    EXPECT_THAT(TakeReports(), ElementsAre(Report{2, 0.25f, true}));
    // Whichever of the two is moved, the other follows. The flag is true just for the follower, as
    // the host already knows of the change that it made itself.
    group.SetParamNormalised(2, 0.5f);
    EXPECT_THAT(TakeReports(), ElementsAre(Report{0, 0.5f, true}, Report{2, 0.5f, false}));
    group.SetParamNormalised(0, 0.75f);
    EXPECT_THAT(TakeReports(), ElementsAre(Report{0, 0.75f, false}, Report{2, 0.75f, true}));
    // Member 1 is linked but not selected, so the macro keeps 0.75 until the mode changes below.
    group.SetParamNormalised(1, 1);
    EXPECT_EQ(macro.GetValue(), 0.75f);

    relay.SetMode(1);
    EXPECT_EQ(macro.GetValue(), 1);
    EXPECT_EQ(macro.GetConverter(), &gain);
    // The macro now answers with the index and converter of its selected member.
    EXPECT_EQ(macro.GetIndex(), 1);
    EXPECT_FALSE(macro.HasOwnIndex());
    // Links can be read from both ends: the macro lists its members, and a member lists the macro.
    EXPECT_EQ(macro.GetMemberIndices(), juce::Array<int>(0, 1));
    EXPECT_EQ(second.GetMemberIndices(), juce::Array<int>(2));
}

TEST_F(Params, ARateFollowsTheTempoOnlyWhileSynced) {
    ConvertLfoHzBeat rate("0 Hz, 2 Hz, 32 Hz");
    // Registered with the converter, so that a change of sync or tempo can send the parameter's
    // value again.
    rate.Add(&Add<FloatParam>("2 Hz", &rate, &setters, queue));
    const auto hertz = [](float expected) { return ElementsAre(ElementsAre(testing::FloatNear(expected, 1e-5f))); };

    rate.SetTempo(90);
    EXPECT_THAT(DrainCalls(), IsEmpty());
    rate.SetSync(true);
    // The knob stays in the middle, which is 2 Hz or a quarter note. At 90 beats a minute that
    // note makes 90 / 60 = 1.5 Hz, at 180 it makes 3.
    EXPECT_THAT(DrainCalls(), hertz(1.5f));
    rate.SetTempo(180);
    EXPECT_THAT(DrainCalls(), hertz(3));
    // An unchanged tempo queues nothing, so it costs the engine no call.
    rate.SetTempo(180);
    EXPECT_THAT(DrainCalls(), IsEmpty());
    rate.SetSync(false);
    EXPECT_THAT(DrainCalls(), hertz(2));
}

} // namespace
} // namespace Quarnel::Test
