/*
 * Runs the processor's audio, host and editor calls on several threads at once and checks that no
 * half-applied state can be seen. Repeat supplies the background load, and the scope of its thread
 * sets how long the overlap lasts: leaving the scope stops and joins it. Comparisons against a
 * known state are made after such a join, when only the test's own thread still touches the rig.
 * The mailbox test and the last one do the same for single values and for the files that instances
 * share.
 */
#include "plugin/FilterInstances.h"
#include "plugin/Mailbox.h"
#include "plugin/XmlFile.h"
#include "resources/Resources.h"
#include "tests/plugin/Rig.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <thread>

namespace Quarnel::Test {
namespace {

// A thread that does its work over and over until it is destroyed.
std::jthread Repeat(auto work) {
    // The destructor of a jthread requests the stop and then joins, so a pass that has begun is
    // finished. Whatever the work refers to must therefore be declared before the thread.
    return std::jthread([work](const std::stop_token& stop) mutable {
        while (!stop.stop_requested()) {
            work();
            std::this_thread::yield();
        }
    });
}

TEST(ProcessorThreads, TheMailboxDeliversWholeValuesInOrder) {
    constexpr int Last = 20000;
    Mailbox<std::array<int, 256>> mailbox;
    const std::jthread sender([&] {
        std::array<int, 256> value;
        for (int number = 1; number <= Last; ++number) {
            // All 256 entries hold the same number, so a value mixed from two posts would show in
            // the count.
            value.fill(number);
            mailbox.Post(value);
        }
    });
    for (int number = 0; number < Last;) {
        if (const auto* value = mailbox.Collect()) {
            // Values may be skipped but neither repeated nor reversed. The loop ends only with the
            // last number, so the final post must arrive.
            ASSERT_GT(value->front(), number);
            number = value->front();
            ASSERT_EQ(std::ranges::count(*value, number), 256);
        }
    }
}

TEST(ProcessorThreads, ARestoredStateIsNotDisturbedByTheAudioThread) {
    std::vector<juce::MemoryBlock> chunks;
    // Each state takes two places: the chunk to restore at an even index, and after it what a rig
    // without audio saves once it has restored that chunk.
    for (const auto& [pattern, steps] : {std::pair{"1", "8"}, {"2", "6"}, {"2", "12"}}) {
        Rig source, quiet;
        source.Set({{P::Lfo2Active, "Yes"}, {P::Lfo2Pattern, pattern}, {P::Lfo2Steps, steps}, {P::Lfo2Rate, steps}});
        chunks.push_back(source.Save());
        quiet.Restore(chunks.back());
        chunks.push_back(quiet.Save());
    }

    Rig rig;
    rig.Prepare(48000, 16);
    rig.playing = true;
    for (int round = 0; round < 150; ++round) {
        {
            const auto audio = Repeat([&] {
                rig.bpm = rig.bpm == 120 ? 140 : 120;
                rig.Render(TestNoise(2, 16));
            });
            // The previous state goes in first, so that each round changes the state twice under
            // running audio. Round 0 restores chunks 4 and 0 and must end up with chunk 1.
            rig.Restore(chunks[2 * ((round + 2) % 3)]);
            rig.Restore(chunks[2 * (round % 3)]);
        }
        // The audio thread has been joined by now. These 32 samples are two blocks of 16, in which
        // the engine takes up the restored state.
        rig.Render(TestNoise(2, 32));
        ASSERT_TRUE(rig.Save() == chunks[2 * (round % 3) + 1]) << round;
        ASSERT_EQ(std::to_string(rig.filter.GetEngine().GetLfo2().GetStepCount()), rig.Text(P::Lfo2Steps)) << round;
    }
}

// Two states that differ in every parameter of both slots, in the current slot and in the latency.
std::array<juce::MemoryBlock, 2> TwoDifferentStates() {
    std::array<juce::MemoryBlock, 2> chunks;
    for (int which = 0; which < 2; ++which) {
        Rig source, quiet;
        for (int slot = 0; slot < 2; ++slot) {
            // Parameter 0 gets 0.2 and 0.4 in the two slots of the first state, 0.8 and 0.2 in
            // those of the second. The shift of 3 in a cycle of 4 keeps the states apart at every
            // index.
            for (int index = 0; index < P::HostCount; ++index)
                source.filter.setParameter(index, float((index + slot + 3 * which) % 4 + 1) / 5);
            if (slot == 0)
                source.filter.SwitchCompareSlot();
        }
        // The first state ends on its second slot; this takes the second state back to its first.
        if (which == 1)
            source.filter.SwitchCompareSlot();
        source.filter.SetRenderOversampling(which);

        // Until the texts of the values read back as they were written.
        chunks[which] = source.Save();
        // The empty block differs from any saved chunk, so at least one round trip is made. The
        // loop ends when a save equals what was just restored.
        for (juce::MemoryBlock last; last != chunks[which];) {
            last = chunks[which];
            quiet.Restore(last);
            chunks[which] = quiet.Save();
        }
    }
    return chunks;
}

// Two of the host's threads restore at the same moment, while a third saves. The state is always one of the two whole.
TEST(ProcessorThreads, SimultaneousRestoresAreEachAppliedWholeAndASaveSeesOneOrTheOther) {
    const auto chunks = TwoDifferentStates();
    const auto isOneOfThem = [&](const juce::MemoryBlock& chunk) { return chunk == chunks[0] || chunk == chunks[1]; };
    std::array<std::vector<std::string>, 2> texts;
    for (int which = 0; which < 2; ++which) {
        Rig rig;
        rig.Restore(chunks[which]);
        for (int index = 0; index < P::Count; ++index)
            texts[which].push_back(rig.Text(index));
        ASSERT_EQ(rig.filter.getReportedLatency(), 52 * which);
    }

    Rig rig;
    rig.Restore(chunks[0]);
    int badSaves = 0;
    for (int round = 0; round < 100; ++round) {
        // Each thread counts itself in and spins until all three are there, so that the restores
        // and the saves start together.
        std::atomic<int> ready = 0;
        const auto restore = [&](int which) {
            return std::jthread([&, which] {
                for (++ready; ready < 3;) {
                }
                rig.Restore(chunks[which]);
            });
        };
        {
            // Only this thread writes badSaves, and it is joined at the end of the scope, so a
            // plain int will do.
            const std::jthread saver([&] {
                for (++ready; ready < 3;) {
                }
                for (int save = 0; save < 3; ++save)
                    badSaves += !isOneOfThem(rig.Save());
            });
            const auto first = restore(0), second = restore(1);
        }
        const juce::MemoryBlock state = rig.Save();
        ASSERT_TRUE(isOneOfThem(state)) << round;
        // Either restore may come last. The texts and the latency must then belong to the same
        // state as the chunk.
        const int which = state == chunks[1];
        std::vector<std::string> now;
        for (int index = 0; index < P::Count; ++index)
            now.push_back(rig.Text(index));
        ASSERT_EQ(now, texts[which]) << round;
        ASSERT_EQ(rig.filter.getReportedLatency(), 52 * which) << round;
    }
    EXPECT_EQ(badSaves, 0);
}

TEST(ProcessorThreads, AutomationStateAndTheEditorsCommandsMayAllOverlapTheAudio) {
    Rig rig;
    ResFiltFilter& filter = rig.filter;
    rig.Prepare(48000, 64, 2, 2);
    rig.playing = true;
    // Each thread that automates gets a copy of this, and with it a random generator of its own.
    const auto automate = [&, random = juce::Random(1)]() mutable {
        filter.setParameter(random.nextInt(P::Count), random.nextFloat());
        filter.getParameterText(random.nextInt(P::Count));
    };

    const auto automation = Repeat(automate);
    const auto audio = Repeat([&, automate = automate]() mutable {
        automate();
        rig.bpm = rig.bpm == 120 ? 140 : 120;
        // Four channels: two for the main bus and two for the side chain.
        const Buffer out = rig.Render(TestNoise(4, 64));
        EXPECT_EQ(FirstDifference(out, out), -1);
    });
    const auto editor = Repeat([&, exponent = 0]() mutable {
        filter.SwitchCompareSlot();
        filter.SetStepValue(0, 0, 0.5f);
        // Cutting the name to 8 characters first keeps it from growing with every pass.
        filter.changeProgramName(0, filter.getProgramName(0).substring(0, 8) + "x");
        filter.CopyPreset(filter.GetCurrentPreset(), filter.GetOtherPreset());
        filter.SetRealtimeOversampling(exponent ^= 1);
        EXPECT_TRUE(rig.Load(filter.CreatePresetXml(filter.GetCurrentPreset())->toString()));
    });
    // The three threads are declared after the rig, so they are joined before it is destroyed.
    for (int round = 0; round < 100; ++round) {
        rig.Restore(rig.Save());
        filter.reset();
    }
}

TEST(ProcessorThreads, InstancesMayComeAndGoAndShareTheirFiles) {
    // Walks the live instances while the hosts below create and destroy theirs.
    const auto menu = Repeat([] {
        FilterInstances::ForEach([](QuarnelFilter& filter) {
            filter.SetRenderOversampling(1);
            filter.SetRenderOversampling(0);
        });
    });
    std::vector<std::jthread> hosts;
    for (int host = 0; host < 4; ++host) {
        hosts.emplace_back([] {
            for (int round = 0; round < 5; ++round) {
                const auto filter = std::make_unique<ResFiltFilter>();
                HostListener wrapper;
                filter->addListener(&wrapper);
                filter->prepareToPlay(48000, 64);
                filter->SetPresetLocation(filter->GetDefaultPresetFile());
                EXPECT_TRUE(filter->SaveSettingsFile(filter->GetSettings()));
                // Other hosts may be writing the same file at this moment, yet a reader must
                // always find a whole document.
                EXPECT_NE(ParseXmlFile(DataFolders().settingsFile), nullptr);
                filter->removeListener(&wrapper);
            }
        });
    }
    // Joins the hosts before the files are counted. Their 20 instances must together have left one
    // complete bank.
    hosts.clear();
    EXPECT_EQ(DataFolders().factoryBank.getNumberOfChildFiles(juce::File::findFiles),
              std::ssize(Resources::FactoryPresets()));
}

} // namespace
} // namespace Quarnel::Test
