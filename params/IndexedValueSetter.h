#pragma once

#include "params/arrays/Relaxed.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace Quarnel {

// A change set: carries values from any number of writers to one reader, without locks and without allocating.
// Of several values for one index only the latest arrives. That one is never lost, though it may arrive twice.
class IndexedValueSetter {
public:
    virtual ~IndexedValueSetter() = default;

    // Sizes the set for the indices 0 to size - 1, at most 1024 of them, before any other thread can reach it.
    void Init(int size);

    // On any thread.
    void Set(int index, float value);

    // On one thread at a time. Applies what is recorded, in ascending order of index, and returns how many that was.
    // What is set meanwhile is applied by this drain or by the next.
    int Drain();

protected:
    virtual void Apply(int index, float value) = 0;

private:
    using Word = std::uint32_t;
    static constexpr int WordBits = 32;

    std::atomic<Word> summary = 0;         // bit j: bitmap word j may have bits set
    std::vector<std::atomic<Word>> bitmap; // bit k of word j: index 32 j + k is recorded
    std::vector<Relaxed<float>> values;
};

} // namespace Quarnel
