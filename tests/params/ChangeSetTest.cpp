/*
 * Tests a set of pending values that threads fill with Set and that Drain empties by calling Apply
 * for each changed index. ChangeSet forwards Apply to a function that each test supplies before
 * its first drain. The single-threaded tests cover order, merging and changes made from within a
 * drain; the last one looks for values lost between threads.
 */
#include "params/IndexedValueSetter.h"

#include <gmock/gmock.h>

#include <array>
#include <barrier>
#include <functional>
#include <thread>

namespace Quarnel::Test {
namespace {

using testing::ElementsAre;
using Change = std::pair<int, float>;

constexpr int Size = 127;

struct ChangeSet : IndexedValueSetter {
    ChangeSet() { Init(Size); }
    void Apply(int index, float value) override { onApply(index, value); }

    std::function<void(int, float)> onApply;
};

TEST(ChangeSet, DrainsTheLatestValuesInOrderOfIndex) {
    ChangeSet set;
    std::vector<Change> applied;
    set.onApply = [&](int index, float value) { applied.emplace_back(index, value); };
    // Index 3 is set twice, and just its later value, 4, comes out: three changes, not four.
    for (const auto& [index, value] : {Change{126, 1}, {3, 2}, {64, 3}, {3, 4}})
        set.Set(index, value);
    EXPECT_EQ(set.Drain(), 3);
    EXPECT_EQ(set.Drain(), 0);
    EXPECT_THAT(applied, ElementsAre(Change{3, 4}, Change{64, 3}, Change{126, 1}));
}

TEST(ChangeSet, WhatIsSetDuringADrainStrandsNothing) {
    ChangeSet set;
    std::vector<int> applied;
    set.onApply = [&](int index, float) {
        applied.push_back(index);
        // One index lies below the one being applied and one above it. Either may be taken in this
        // drain or left for the next, hence two drains and no expected order; but each must arrive
        // exactly once.
        if (index == 5) {
            set.Set(3, 0);
            set.Set(35, 0);
        }
    };
    set.Set(5, 0);
    set.Set(40, 0);
    set.Drain();
    set.Drain();
    EXPECT_THAT(applied, testing::UnorderedElementsAre(3, 5, 35, 40));
}

// Many short bursts, since only the last writes before a pause can be left stranded.
TEST(ChangeSetThreads, TheLastValueOfEveryIndexArrives) {
    constexpr int Writers = 3, Bursts = 2000;
    ChangeSet set;
    std::array<float, Size> written{}, received{};
    set.onApply = [&](int index, float value) { received[index] = value; };

    // The extra place is for the draining thread, which starts each burst together with the
    // writers.
    std::barrier turn(Writers + 1);
    std::atomic<int> finished = 0;
    // Declared after the barrier and the counter, so the threads are joined before either is
    // destroyed.
    std::vector<std::jthread> writers;
    for (int writer = 0; writer < Writers; ++writer)
        writers.emplace_back([&, writer] {
            for (int burst = 0; burst < Bursts; ++burst) {
                turn.arrive_and_wait();
                // Writer 0 takes 126, 123, ... 0, writer 1 takes 125, ... 2 and writer 2 takes
                // 124, ... 1. No index has two writers, so written needs no lock.
                for (int index = Size - 1 - writer; index >= 0; index -= Writers)
                    set.Set(index, ++written[index]);
                ++finished;
            }
        });

    int stranded = 0;
    for (int burst = 1; burst <= Bursts; ++burst) {
        turn.arrive_and_wait();
        // The counter runs on over the bursts: the second is over at 6.
        while (finished < burst * Writers)
            if (set.Drain() == 0)
                std::this_thread::yield();
        // Collects what was set after the last drain in the loop. The writers have finished this
        // burst and wait at the barrier, so written holds still for the comparison.
        set.Drain();
        stranded += received != written;
    }
    EXPECT_EQ(stranded, 0);
}

} // namespace
} // namespace Quarnel::Test
