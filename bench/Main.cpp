// Times every row and prints one table. Takes Google Benchmark's options, --benchmark_filter among them.

#include "bench/Bench.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <vector>

namespace Quarnel::Bench {
namespace {

// Together these give each repeated row about a third of a second of measuring at the least.
constexpr int Repetitions = 7;
constexpr double SecondsPerRepetition = 0.05;

// From the parts to the whole.
constexpr std::array Groups{"Reference/", "Circuit/",  "Oversampler/", "Modulators/", "Engine/",
                            "Plug-in/",   "Platform/", "Processor/",   "Editor/"};

// Other files add rows while their constants are initialised, in an order that C++ leaves open
// between files. A static inside the function exists from the first call on, whichever file comes
// first.
std::vector<Row>& Rows() {
    static std::vector<Row> rows;
    return rows;
}

// Keeps each row's fastest repetition, which is the one least disturbed by the rest of the machine.
class Table : public benchmark::BenchmarkReporter {
public:
    // Returning false here would stop the benchmarks from running.
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Skips the aggregates, such as mean and median, that the library derives from the
            // repetitions.
            if (run.run_type != Run::RT_Iteration)
                continue;
            // The function name comes without suffixes such as "/repeats:7", so it equals the
            // row's name and Print can look it up.
            Result& result = results[run.run_name.function_name];
            result.remark = run.error_occurred ? run.error_message : run.report_label;
            // A run without this counter leaves the speed as it was; if no run has it, the speed
            // stays 0 and the row counts as not timed.
            if (const auto rate = run.counters.find(ItemsPerSecond); rate != run.counters.end())
                result.itemsPerSecond = std::max(result.itemsPerSecond, rate->second.value);
        }
    }

    // Prints by group and, within a group, in order of registration. Rows that a filter left out
    // have no result and are skipped.
    void Finalize() override {
        std::printf("%-54s %14s %7s %7s %7s\n", "", "ns per item", "% core", "ratio", "target");
        for (const char* group : Groups)
            for (const Row& row : Rows())
                if (row.name.starts_with(group) && results.contains(row.name))
                    Print(row);
    }

private:
    struct Result {
        double itemsPerSecond = 0;
        std::string remark;
    };

    void Print(const Row& row) const {
        const Result& result = results.at(row.name);
        const bool timed = result.itemsPerSecond > 0;
        const bool compared = timed && results.contains(row.reference);
        // Speeds are inverse to times, so the reference goes on top: 100 million items per second
        // against the row's 20 million gives 5, five times the time per item. It is worked out
        // after all runs, so the order of the rows doesn't matter.
        const double ratio = compared ? results.at(row.reference).itemsPerSecond / result.itemsPerSecond : 0;
        const auto cell = [](bool shown, double value, int decimals) {
            return shown ? juce::String(value, decimals).toStdString() : "";
        };
        std::printf("%-54s %14s %7s %7s %7s %-6s %s\n", row.name.c_str(),
                    cell(timed, 1e9 / result.itemsPerSecond, 1).c_str(),
                    cell(timed && row.realTime > 0, 100 * row.realTime / result.itemsPerSecond, 2).c_str(),
                    cell(compared, ratio, 2).c_str(), cell(row.target > 0, row.target, 2).c_str(),
                    row.target > 0 && ratio > row.target ? "missed" : "", result.remark.c_str());
    }

    std::map<std::string, Result> results;
};

} // namespace

// Rejects a name outside the groups, because Finalize would never print it. Thrown from a
// constant's initialiser, the exception ends the program before main.
bool Add(Row row) {
    if (std::ranges::none_of(Groups, [&](const char* group) { return row.name.starts_with(group); }))
        throw std::logic_error("the table has no group for " + row.name);
    auto* const registered = benchmark::RegisterBenchmark(row.name.c_str(), row.run);
    if (row.timing == Timing::ByItself)
        registered->Iterations(1);
    else
        registered->Repetitions(Repetitions)->MinTime(SecondsPerRepetition);
    // Moved last, since the registration above still reads the row's name and function.
    Rows().push_back(std::move(row));
    return true;
}

} // namespace Quarnel::Bench

int main(int argc, char** argv) {
    // The user's own settings and presets play no part, and are not touched.
    setenv("HOME", (std::filesystem::temp_directory_path() / "vorlane-bench").c_str(), 1);
    // If set, this would take the place of .config under HOME, and changing HOME alone would not
    // be enough.
    unsetenv("XDG_CONFIG_HOME");

    const juce::ScopedNoDenormals noDenormals;
    // Initialize removes the options it knows from argv, so whatever is left is reported as a
    // mistake.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Quarnel::Bench::Table table;
    benchmark::RunSpecifiedBenchmarks(&table);
}
