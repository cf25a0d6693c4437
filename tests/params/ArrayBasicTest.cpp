/*
 * Checks who owns the elements of the array classes and what becomes of them when an array is
 * grown, cleared, copied, viewed, reshaped or refused memory.
 */
#include "params/arrays/ArrayBasic.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <memory>

namespace Quarnel::Test {
namespace {

using testing::ElementsAre;

TEST(ArrayBasic, StorageIsAlignedAndCleared) {
    for (const int alignment : {16, 64, 4096}) {
        ArrayBasic<float> array;
        array.SetSizeClear(3, alignment);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(array.GetData()) % alignment, 0u);
        // Gives the second clearing something to erase, at an unchanged size.
        array[1] = 5;
        array.SetSizeClear(3, alignment);
        EXPECT_THAT(std::vector(array.begin(), array.end()), ElementsAre(0, 0, 0));
    }
}

TEST(ArrayBasic, AddKeepsTheElementsAsItGrows) {
    ArrayBasic<int> array;
    for (int i = 0; i < 17; ++i) {
        array.Add(i);
        // The first element brings room for 16; the 17th, at i = 16, raises it to 64.
        EXPECT_EQ(array.GetCapacity(), i < 16 ? 16 : 64);
    }
    ASSERT_EQ(array.GetSize(), 17);
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(array[i], i);
}

TEST(ArrayBasic, AViewSharesTheElementsUntilItIsSized) {
    ArrayBasic<int> array;
    array.SetSizeClear(2);
    const ArrayBasic<int> copy(array);
    ArrayBasic<int> view(array, true);
    // Freeing a view leaves the shared elements alone, and the write after it still reaches the
    // array. Sizing then gives the view storage of its own, so the clearing does not touch the 7.
    view.Free();
    view[1] = 7;
    view.SetSizeClear(2);
    EXPECT_EQ(array[1], 7);
    EXPECT_EQ(copy[1], 0);
}

TEST(ArrayBasic, ARefusedAllocationLeavesItEmpty) {
    // 2^30 elements of 2^40 bytes make 2^70, which wraps to 0 in 64 bits. An unchecked product
    // would thus ask for next to nothing and succeed.
    struct Huge {
        char bytes[1LL << 40];
    };
    ArrayBasic<Huge> array;
    EXPECT_THROW(array.SetSize(1 << 30), std::bad_alloc);
    EXPECT_EQ(array.GetSize(), 0);
    EXPECT_EQ(array.GetCapacity(), 0);
}

TEST(ArrayBasic2, ReshapingKeepsTheContentsAndAssignmentCopiesThem) {
    ArrayBasic2<float> table, copy;
    table.SetSizeClear(8, 4);
    table[2][1] = 3;
    // Rows lie one after another, so [2][1] at four columns is element 2 * 4 + 1 = 9, and at eight
    // columns the same element is [1][1].
    table.SetSize(4, 8);
    copy = table;
    table.Free();
    EXPECT_EQ(copy.GetRows(), 4);
    EXPECT_EQ(copy[1][1], 3);
}

TEST(ArrayOwnedPtr, OnlyTheOwnerDeletesTheObjects) {
    const auto shared = std::make_shared<int>();
    {
        ArrayOwnedPtr<std::shared_ptr<int>> owner;
        owner.SetSize(3);
        owner[1] = new std::shared_ptr(shared);
        { const ArrayOwnedPtr view(static_cast<const ArrayBasic<std::shared_ptr<int>*>&>(owner)); }
        // The test's pointer and the owner's copy make 2; a view that deleted its objects would
        // leave 1.
        EXPECT_EQ(shared.use_count(), 2);
    }
    EXPECT_EQ(shared.use_count(), 1);
}

} // namespace
} // namespace Quarnel::Test
