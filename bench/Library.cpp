// The built library as a host meets it, per stereo host sample.

#include "bench/Bench.h"
#include "bench/performance/Performance.h"

#include <map>

namespace Quarnel::Bench {
namespace {

constexpr const char* LinuxLibrary = VORLANE_BINARY_DIR "/Vorlane.so";
constexpr const char* LinuxTimer = VORLANE_BINARY_DIR "/vorlane-timer";
constexpr const char* WindowsLibrary = VORLANE_SOURCE_DIR "/build/win64/Vorlane.dll";
constexpr const char* WindowsTimer = VORLANE_SOURCE_DIR "/build/win64/vorlane-timer.exe";

// Measures every preset in the bank at 2x and returns the slowest. The map sorts by samples per
// second, so its first entry is the costliest. The bank must hold at least one preset, since an
// empty map has no first entry.
juce::File FindCostliestPreset() {
    constexpr int Factor = 2, Rounds = 3;
    const juce::File bank(VORLANE_SOURCE_DIR "/resources/presets");
    std::map<double, juce::File> bySpeed;
    for (const juce::File& preset : bank.findChildFiles(juce::File::findFiles, false, "*.vlp"))
        bySpeed[Performance(LinuxLibrary, {Factor, preset}).MeasureSamplesPerSecond(Rounds)] = preset;
    return bySpeed.begin()->second;
}

// The order matters: Describe uses these values as indices into its names.
enum class Load { Initial, Costliest, Silence };

// Turns a load into a piece to play. Only the costliest load needs a preset, and its name becomes
// the row's remark.
Piece Choose(benchmark::State& state, Load load, int factor) {
    if (load != Load::Costliest)
        return {.factor = factor, .silent = load == Load::Silence};
    // Being static, the search runs once, when the first such row is timed, and later rows reuse
    // its result. A run that filters those rows out never pays for it.
    static const juce::File costliest = FindCostliestPreset();
    state.SetLabel(costliest.getFileNameWithoutExtension().toStdString());
    return {factor, costliest};
}

// Costliest at 2 gives "costliest preset, 2x".
std::string Describe(Load load, int factor) {
    constexpr const char* Names[] = {"initial preset", "costliest preset", "silence"};
    return Names[static_cast<int>(load)] + (", " + std::to_string(factor) + "x");
}

bool AddRow(Load load, int factor, double target = 0) {
    const auto run = [=](benchmark::State& state) {
        // Loading the library and the first playing happen here, outside the timed loop.
        Performance performance(LinuxLibrary, Choose(state, load, factor));
        for (auto _ : state)
            performance.Play();
        state.SetItemsProcessed(state.iterations() * Performance::Length);
    };
    // The rate lets the table show the share of a core: at 4,800,000 samples per second, 48000 of
    // them take 1 %.
    return Add({"Plug-in/" + Describe(load, factor), run, Ladder, target, Performance::Rate});
}

// The command is a timer and its library.
void RunTimer(benchmark::State& state, juce::StringArray command, const Piece& piece) {
    // The factor comes before the preset, as the timer reads its arguments by position.
    command.add(juce::String(piece.factor));
    if (piece.preset)
        command.add(piece.preset->getFullPathName());

    double samplesPerSecond = 0;
    // One iteration, as the row is registered with ByItself. Reading the output waits for the
    // timer to finish. Only standard output is captured, so an error message can't be taken for a
    // number; a failed run leaves the speed at 0.
    for (auto _ : state)
        if (juce::ChildProcess timer; timer.start(command, juce::ChildProcess::wantStdOut))
            samplesPerSecond = timer.readAllProcessOutput().getDoubleValue();
    if (samplesPerSecond > 0)
        state.counters[ItemsPerSecond] = samplesPerSecond;
    else
        state.SkipWithError(("not timed: " + command[0] + " failed").toRawUTF8());
}

// The same program times both libraries, one straight after the other.
bool AddComparison(Load load, int factor) {
    const auto onLinux = [=](benchmark::State& state) {
        RunTimer(state, {LinuxTimer, LinuxLibrary}, Choose(state, load, factor));
    };
    const auto underWine = [=](benchmark::State& state) {
        // Checked first, so that a missing build costs neither a search for the preset nor a start
        // of Wine.
        if (!juce::File(WindowsLibrary).exists() || !juce::File(WindowsTimer).exists())
            return state.SkipWithError("not timed: the DLL or its timer is not built; run scripts/bench");
        RunTimer(state, {VORLANE_SOURCE_DIR "/scripts/wine", "win64", WindowsTimer, WindowsLibrary},
                 Choose(state, load, factor));
    };
    // The Linux row's name is also the reference of the DLL's row, whose target of 1.15 allows it
    // 15 % more time.
    const std::string name = "Platform/" + Describe(load, factor), reference = name + ", Linux";
    return Add({reference, onLinux, {}, 0, Performance::Rate, Timing::ByItself}) &&
           Add({name + ", 64-bit DLL under Wine", underWine, reference, 1.15, Performance::Rate, Timing::ByItself});
}

// clang-format off
const bool added[] = {
    AddRow(Load::Initial, 1, 6),
    AddRow(Load::Initial, 2, 12),
    AddRow(Load::Initial, 8),
    AddRow(Load::Costliest, 1),
    AddRow(Load::Costliest, 2),
    AddRow(Load::Costliest, 8),
    AddRow(Load::Silence, 1),
    AddRow(Load::Silence, 8),
    AddComparison(Load::Initial, 1),
    AddComparison(Load::Costliest, 2),
};
// clang-format on

} // namespace
} // namespace Quarnel::Bench
