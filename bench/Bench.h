#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace Quarnel::Bench {

// The reference of most rows: one stereo sample through juce::dsp::LadderFilter.
inline constexpr const char* Ladder = "Reference/juce::dsp::LadderFilter";

// The counter that SetItemsProcessed fills.
inline constexpr const char* ItemsPerSecond = "items_per_second";

// A benchmark that times itself runs once, and sets that counter.
enum class Timing { Repeated, ByItself };

// A row of the table, named "Group/what". Its benchmark reports what it did (samples, as a rule) with
// SetItemsProcessed; the table shows the time per item and its ratio to the time of the reference row.
struct Row {
    std::string name;
    std::function<void(benchmark::State&)> run;
    std::string reference = {}; // none for a row that is a reference itself
    double target = 0;          // the highest ratio that we accept; 0 for none
    double realTime = 0;        // items per second of sound, for a row that shows its share of one core
    Timing timing = Timing::Repeated;
};

// Registers a row. It returns true, so that a file can add its rows while it initialises a constant.
bool Add(Row row);

} // namespace Quarnel::Bench
