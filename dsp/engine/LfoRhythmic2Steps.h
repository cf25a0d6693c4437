#pragma once

#include "params/arrays/Relaxed.h"

#include <array>

namespace Quarnel {

// The patterns of LFO 2. The LFO and every preset hold one store each. Any thread may read or write a single value;
// a copy of the whole store is made value by value.
struct LfoRhythmic2Steps {
    static constexpr int PatternCount = 32;
    static constexpr int MaxSteps = 32;

    // One value from 0 to 1 for each step.
    using Row = std::array<Relaxed<float>, MaxSteps>;

    // Every pattern starts as four steps of 1, 0, 1, 0.
    LfoRhythmic2Steps() {
        counts.fill(4);
        for (Row& row : values)
            for (int step = 0; step < MaxSteps; step += 2)
                row[step] = 1;
    }

    bool operator==(const LfoRhythmic2Steps&) const = default;

    std::array<Row, PatternCount> values;
    std::array<Relaxed<int>, PatternCount> counts;
};

} // namespace Quarnel
