/*
 * Holds the plug-in's parameters to their contract with the host, the presets, the editor and the
 * audio engine, and then checks the list of live instances. Values enter as a host's normalised
 * floats or as display text, and are read back as text, as reports to the host, through the
 * editor's queue or as the smoothed value that the audio uses. Smoothing advances only while
 * blocks are rendered, so those tests render before they look. The instance tests create and
 * delete plug-ins, even in the middle of a walk over the list.
 */
#include "plugin/FilterInstances.h"
#include "tests/plugin/Rig.h"

#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace Quarnel::Test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Hosts keep automation by index and presets keep values by name, so neither may ever move.
TEST(Parameters, KeepTheirIndicesNamesAndDefaults) {
    // The text is the default as displayed; steps is the number of choices, or 0 for a continuous
    // parameter.
    struct Row {
        int index;
        const char *name, *text;
        int steps;
    };
    // clang-format off
    const Row rows[] = {
        {0,   "Lp Freq",       "20.00 kHz", 0},
        {5,   "Hp Res",        "15 %",      0},
        {9,   "Lp Circuit",    "SMP HD",    10},
        {11,  "Lp Active",     "Yes",       2},
        {18,  "Mix",           "100 %",     0},
        {19,  "Pad",           "0 dB",      5},
        {24,  "Lfo1 Rate",     "1.000 Hz",  0},
        {33,  "Lfo2 Rate",     "1/2 Note",  0},
        {47,  "Lfo2 Pattern",  "1",         16},
        {48,  "Lfo2 Steps",    "4",         16},
        {60,  "Env2 Relelase", "250.00 mS", 0},
        {70,  "Track",         "100.0 %",   0},
        {75,  "Dest Select",   "Lp Freq",   7},
        {82,  "Mod Post",      "Yes",       2},
        {89,  "Lfo2]HpRes",    "0.0 %",     0},
        {98,  "Lfo1]LpFreq",   "0.0 st",    0},
        {117, "Fm]Post",       "0.0 %",     0},
        {118, "Power",         "Yes",       2},
        {120, "Routing",       "Serial",    2},
        {121, "Dest Value",    "20.00 kHz", 0},
        {126, "Depth Fm",      "0.0 st",    0},
        {127, "",              "",          0},
        {-1,  "",              "",          0},
    };
    // clang-format on
    Rig rig;
    // The host is told of 0 to 120 only. The macros from 121 on still answer to name, text and
    // steps, while 127 and -1 lie outside and give empty texts.
    EXPECT_EQ(rig.filter.getNumParameters(), 121);
    for (const auto& [index, name, text, steps] : rows) {
        EXPECT_EQ(rig.filter.getParameterName(index), name);
        EXPECT_EQ(rig.Text(index), text) << name;
        EXPECT_EQ(rig.filter.getParameterNumSteps(index), steps) << name;
        EXPECT_EQ(rig.filter.getParameterDefaultValue(index), rig.filter.getParameter(index)) << name;
    }
    EXPECT_TRUE(rig.filter.isParameterSwitch(P::Power));
    EXPECT_FALSE(rig.filter.isParameterSwitch(P::Routing));
}

TEST(Parameters, AHostsValueIsLimitedAndNaNIsIgnored) {
    Rig rig;
    for (int index = 0; index < P::Count; ++index) {
        // The order matters: NaN comes while the value is 1, so that ignoring it can be told from
        // resetting it to 0.
        for (const auto& [given, kept] : {std::pair{7.0f, 1.0f}, {NAN, 1.0f}, {-INFINITY, 0.0f}}) {
            rig.filter.setParameter(index, given);
            EXPECT_EQ(rig.filter.getParameter(index), kept) << index;
        }
    }
    rig.filter.setParameter(200, 0.5f);
    EXPECT_EQ(rig.filter.getParameter(200), 0);
}

TEST(Parameters, AMacroStandsForTheSelectedDestination) {
    Rig rig;
    // Lp Freq is the destination selected by default, so the Lfo1 depth macro resolves to 98, the
    // cell "Lfo1]LpFreq".
    EXPECT_EQ(rig.filter.GetHostParameterIndex(P::DepthLfo1), 98);
    EXPECT_TRUE(rig.filter.getParameterMembers(P::DestValue) == juce::Array<int>(4, 5, 3, 0, 1, 16, 17));

    rig.Set(P::DestSelect, "Hp Res");
    EXPECT_EQ(rig.Text(P::DestValue), "15 %");
    // Tries both directions: the macro's value must land in Hp Res, and the cell written directly
    // must show through the depth macro.
    rig.Set({{P::DestValue, "80 %"}, {P::LpFreq, "1 kHz"}, {P::Cell(ModSource::Fm, ModDest::HpRes), "-20 %"}});
    EXPECT_EQ(rig.Text(P::HpRes), "80 %");
    EXPECT_EQ(rig.Text(P::DestValue), "80 %");
    EXPECT_EQ(rig.Text(P::DepthFm), "-20.0 %");
    // The macro's write is reported under the parameter it stands for. The two writes after it
    // leave that report in place.
    EXPECT_EQ(rig.lastReportedIndex, P::HpRes);
}

TEST(Parameters, TheEditorHearsOfEveryValueAndThenOfEachChange) {
    struct Editor : EditorParamSetter::Target {
        void ParamChanged(int index, float value) override { values[index] = value; }
        std::map<int, float> values;
    } first, second;

    Rig rig;
    rig.filter.GetEditorQueue().Drain(first);
    // The first drain delivers everything without a change having been made: 121 host parameters
    // and 6 macros.
    EXPECT_EQ(first.values.size(), 127u);

    rig.filter.setParameter(P::LpFreq, 0.1f);
    rig.filter.setParameter(P::LpFreq, 0.2f);
    rig.filter.GetEditorQueue().Drain(second);
    // Two writes between drains arrive as one, with the latest value. Dest Value comes along
    // because it stands for Lp Freq here.
    EXPECT_THAT(second.values, ElementsAre(std::pair{P::LpFreq, 0.2f}, std::pair{P::DestValue, 0.2f}));
}

TEST(Parameters, SmoothedOnesRampThroughTwoPolesAtTenHertzAndArriveExactly) {
    Rig rig;
    rig.Prepare(48000, 16);
    rig.Settle();
    rig.filter.setParameter(P::Track, 0.999f); // It arrives first, and the other takes over its slot.
    rig.filter.setParameter(P::LpDrive, 1);
    rig.filter.setParameter(P::Cell(0, 0), 1);

    for (double seconds = 0.01; seconds < 0.15; seconds += 0.01) {
        rig.Render(TestNoise(2, 480));
        // The step response of two equal poles in a row. Each pass renders 480 samples, 10 ms at
        // 48 kHz, to keep up with the formula: after the first, wt is 0.63 and the ramp has gone
        // 0.13 of its way.
        const double wt = 2 * 3.14159 * 10 * seconds, expected = 1 - (1 + wt) * std::exp(-wt);
        EXPECT_NEAR(rig.filter.GetParam(P::LpDrive).GetApplied(), expected, 0.005);
        // A depth of zero lies at 0.5 of the range, so this ramp covers only the upper half: 0.13
        // of the way is about 0.566.
        EXPECT_NEAR(rig.filter.GetParam(P::Cell(0, 0)).GetApplied(), 0.5 + expected / 2, 0.005);
    }
    // By now about 0.24 s have passed and the formula would still be some 5 millionths short, so
    // exact equality demands that the ramp finally lands on its target.
    rig.Render(TestNoise(2, 4800));
    EXPECT_EQ(rig.filter.GetParam(P::LpDrive).GetApplied(), 1);
    EXPECT_EQ(rig.filter.GetParam(P::Track).GetApplied(), 0.999f);
}

// The host moves the value back and forth across the ramp, as a slow sine does; the ramp must neither stop nor start
// again from rest where the two meet, or its course would depend on how often the host's blocks come.
TEST(Parameters, ASmoothedRampTakesTheSameCourseWhateverTheBlockSize) {
    const int moved[] = {P::Pre, P::LpRes, P::Cell(ModSource::Env1, ModDest::Post)};
    // Swings between 0.3 and 0.8 at 20 Hz; adding the index gives each parameter a phase of its
    // own.
    const auto at = [](int index, int sample) {
        return 0.55f + 0.25f * float(std::sin(2 * 3.14159 * 20 * sample / 44100 + index));
    };
    const auto course = [&](int blockSize) {
        Rig rig;
        rig.Prepare(44100, blockSize);
        for (const int index : moved)
            rig.filter.setParameter(index, at(index, 0));
        // Both runs must start at rest on the same values, or the comparison would include the way
        // there.
        rig.Settle();
        std::vector<float> applied;
        Buffer silence(2, blockSize);
        for (int start = 0; start < 8832; start += blockSize) {
            for (const int index : moved)
                rig.filter.setParameter(index, at(index, start));
            silence.clear();
            juce::MidiBuffer midi;
            rig.filter.processBlock(silence, midi);
            // Samples only where blocks of 8 and of 64 both end, so that the two courses line up
            // entry by entry: 138 moments of three values each.
            if ((start + blockSize) % 64 == 0)
                for (const int index : moved)
                    applied.push_back(rig.filter.GetParam(index).GetApplied());
        }
        return applied;
    };
    const std::vector<float> fine = course(8), coarse = course(64);
    ASSERT_EQ(fine.size(), coarse.size());
    float most = 0;
    for (std::size_t i = 0; i < fine.size(); ++i)
        most = std::max(most, std::abs(fine[i] - coarse[i]));
    EXPECT_LT(most, 0.002f);
}

TEST(Parameters, ANewInstancePlaysItsFirstSampleAtTheLevelThatWasSet) {
    Rig rig;
    rig.Set(P::Post, "-40 dB");
    rig.Prepare();
    const Buffer noise = TestNoise(2, 480);
    // -40 dB is a gain of 0.01. A ramp down from the default level would make these first 480
    // samples much louder.
    EXPECT_NEAR(rig.Render(noise).getRMSLevel(0, 0, 480) / noise.getRMSLevel(0, 0, 480), 0.01, 0.003);
}

TEST(Parameters, EachPatternHasItsOwnStepCount) {
    Rig rig;
    rig.Prepare();
    // Patterns count from 1 in the preset and on display, but from 0 in GetStepCount. The 13 given
    // for pattern 3 is read back as 12 below.
    rig.Load(PresetText("Lfo2 Active=Yes;Lfo2 Steps=8", "1.0.16", "<Pattern Index='3' Steps='13'/>"));
    const auto select = [&](const char* pattern) {
        rig.Set(P::Lfo2Pattern, pattern);
        // The step count is compared with the engine's only after a render, which gives the engine
        // a block in which to take up the new pattern.
        rig.Render(TestNoise(2, 1024));
        EXPECT_EQ(rig.Text(P::Lfo2Steps), std::to_string(rig.filter.GetEngine().GetLfo2().GetStepCount()));
        return rig.Text(P::Lfo2Steps);
    };
    EXPECT_EQ(select("1"), "8");
    // Cleared so that the report seen below can only come from the change of pattern, which brings
    // another step count with it.
    rig.lastReportedIndex = -1;
    EXPECT_EQ(select("2"), "4");
    EXPECT_EQ(rig.lastReportedIndex, P::Lfo2Steps);
    EXPECT_EQ(select("3"), "12");
    EXPECT_EQ(rig.filter.GetCurrentPreset().GetStepCount(2), 12);
    EXPECT_EQ(select("1"), "8");

    // No block is rendered between the two writes, yet the 16 must go to pattern 5 and leave
    // pattern 1 at 8.
    rig.Set({{P::Lfo2Pattern, "5"}, {P::Lfo2Steps, "16"}});
    EXPECT_EQ(select("5"), "16");
    EXPECT_EQ(select("1"), "8");
}

TEST(Instances, AreListedWhileTheyLive) {
    auto first = createPluginFilter();
    const auto second = createPluginFilter(), third = createPluginFilter();
    first.reset();
    std::vector<HostProcessor*> listed;
    FilterInstances::ForEach([&](QuarnelFilter& filter) { listed.push_back(&filter); });
    // The list keeps the order of creation, and the deleted first instance has left it.
    EXPECT_THAT(listed, ElementsAre(second.get(), third.get()));
}

// A host that hears of a new latency may make or delete instances on the spot. The walk still visits each that is
// listed by then, once.
TEST(Instances, AWalkReachesAllThatOutliveItAndThoseMadeDuringIt) {
    struct Host : HostListener {
        void audioProcessorLatencyChanged(juce::AudioProcessor*) override { work(); }
        std::function<void()> work;
    } host;
    std::vector<std::unique_ptr<HostProcessor>> instances;
    for (int i = 0; i < 4; ++i)
        instances.push_back(createPluginFilter());
    std::vector<HostProcessor*> expected;
    for (const auto& instance : instances)
        expected.push_back(instance.get());
    // A pointer to the instance itself, which stays valid when push_back moves the vector's
    // elements during the walk.
    HostProcessor* const third = expected[2];
    std::vector<HostProcessor*> visited;
    // Runs inside the third visit: it deletes two instances already visited and adds a fifth at
    // the end. Their addresses stay in both lists but are only compared, never followed.
    host.work = [&] {
        instances[0].reset();
        instances[1].reset();
        instances.push_back(createPluginFilter());
    };
    third->addListener(&host);

    FilterInstances::ForEach([&](QuarnelFilter& filter) {
        visited.push_back(&filter);
        // Changes the latency, which makes the third instance call the host back before the walk
        // goes on.
        filter.SetOversampling(1, 0);
    });
    expected.push_back(instances.back().get());
    EXPECT_THAT(visited, ElementsAreArray(expected));
    third->removeListener(&host);
}

} // namespace
} // namespace Quarnel::Test
