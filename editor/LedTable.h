#pragma once

#include "dsp/engine/DisplayData.h"
#include "editor/widgets/QnLed.h"
#include "plugin/ParamIndex.h"

namespace Quarnel {

// An LED of the panel and the meter that it shows.
struct LedRow {
    enum Side { Left, Right, Louder };

    const char* name; // of its row in the layout
    QnLed::Thresholds thresholds;
    Meter meter;
    Side side;

    // An LFO's LED also shows the minimum, unless this parameter makes the LFO unipolar.
    int unipolarParameter = NoParameter;
    Meter minimum = {};
};

inline constexpr QnLed::Thresholds AudioThresholds{0, 0.125f, 0.35f, 1};
inline constexpr QnLed::Thresholds LfoThresholds{0, 1, 2, 3};
inline constexpr QnLed::Thresholds EnvelopeThresholds{0, 0.5f, 1, 2};

// clang-format off
inline constexpr LedRow LedTable[]{
    {"PadLed",     AudioThresholds,    Meter::Input,     LedRow::Louder},
    {"HpDriveLed", AudioThresholds,    Meter::HighPass,  LedRow::Louder},
    {"LpDriveLed", AudioThresholds,    Meter::LowPass,   LedRow::Louder},
    {"Lfo1Led0",   LfoThresholds,      Meter::Lfo1Max,   LedRow::Left,  ParamIndex::Lfo1Uni, Meter::Lfo1Min},
    {"Lfo1Led1",   LfoThresholds,      Meter::Lfo1Max,   LedRow::Right, ParamIndex::Lfo1Uni, Meter::Lfo1Min},
    {"Lfo2Led0",   LfoThresholds,      Meter::Lfo2Max,   LedRow::Left,  ParamIndex::Lfo2Uni, Meter::Lfo2Min},
    {"Lfo2Led1",   LfoThresholds,      Meter::Lfo2Max,   LedRow::Right, ParamIndex::Lfo2Uni, Meter::Lfo2Min},
    {"Env1Led",    EnvelopeThresholds, Meter::Envelopes, LedRow::Left},
    {"Env2Led",    EnvelopeThresholds, Meter::Envelopes, LedRow::Right},
    {"FmLed0",     AudioThresholds,    Meter::Fm,        LedRow::Left},
    {"FmLed1",     AudioThresholds,    Meter::Fm,        LedRow::Right},
    {"MidiLed",    EnvelopeThresholds, Meter::Midi,      LedRow::Left},
};
// clang-format on

} // namespace Quarnel
