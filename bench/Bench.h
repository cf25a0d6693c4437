#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace Quarnel::Bench {

// The reference of most rows: one stereo sample through juce::dsp::LadderFilter.
inline constexpr const char* Ladder = "Reference/juce::dsp::LadderFilter";

// A row of the table. Its benchmark reports what it did (samples, as a rule) with SetItemsProcessed; the table shows
// the time per item and its ratio to the time of the reference row.
struct Row {
    std::string name;
    std::function<void(benchmark::State&)> run;
    std::string reference = {}; // none for a row that is a reference itself
    double target = 0;          // the highest ratio that we accept; 0 for none
};

// Registers a row. It returns true, so that a file can add its rows while it initialises a constant.
bool Add(Row row);

} // namespace Quarnel::Bench
