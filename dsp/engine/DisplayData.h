#pragma once

#include "dsp/models/Pair.h"

#include <array>

// The plain copies of the engine's state that the editor draws from.
namespace Quarnel {

// The columns and the rows of the modulation matrix.
enum class ModSource { Lfo1, Lfo2, Env1, Env2, Fm };
enum class ModDest { HpFreq, HpRes, Shift, LpFreq, LpRes, Pre, Post };
inline constexpr int ModSourceCount = 5;
inline constexpr int ModDestCount = 7;

// Semitones for the frequencies and the shift, percent for the rest. Indexed [destination][source].
using ModDepths = std::array<std::array<float, ModSourceCount>, ModDestCount>;
using DestActive = std::array<bool, ModDestCount>;

enum class Routing { Serial, Parallel };

// One filter stage: where its controls put it, and the range that modulation has swept since the last look. A minimum
// above its maximum means that the stage has not been modulated since. A resonance of 1 is 100 %.
struct StageView {
    float cutoffHz = 0, minCutoffHz = 0, maxCutoffHz = 0;
    float resonance = 0, minResonance = 0, maxResonance = 0;
    int circuitType = 0;
    bool safeRes = false, fourPole = false, active = false;

    bool operator==(const StageView&) const = default;
};

// What the two stages have in common.
struct MiscView {
    float mix = 0;
    float peak = 0; // the most that modulation has made of the pre and post gains together since the last look
    Routing routing = Routing::Serial;

    bool operator==(const MiscView&) const = default;
};

// Envelopes holds Env 1 on the left and Env 2 on the right. The others are stereo.
enum class Meter { Input, SideChain, HighPass, LowPass, Lfo1Max, Lfo1Min, Lfo2Max, Lfo2Min, Envelopes, Fm, Midi };
inline constexpr int MeterCount = 11;

// A reading of every level meter.
struct LedLevels {
    std::array<Pair, MeterCount> pairs{};

    Pair& operator[](Meter meter) { return pairs[static_cast<int>(meter)]; }
    Pair operator[](Meter meter) const { return pairs[static_cast<int>(meter)]; }
};

// The extremes of a modulation source over one interval.
struct HistoryRow {
    float max = 0, min = 0;

    bool operator==(const HistoryRow&) const = default;
};

// A ring of rows that spans one bar.
inline constexpr int HistoryRows = 484;
using History = std::array<HistoryRow, HistoryRows>;

} // namespace Quarnel
