/*
 * Holds one set of converters between the values of parameters and their texts, which the
 * parameter table hands by address to the parameters that it builds. Many parameters share a
 * converter, so a range changed here changes for all of them. The two LFO rates have a converter
 * each, because their sync switches change its state.
 */
#pragma once

#include "params/ConvertEnum.h"
#include "params/ConvertFloat.h"
#include "params/ConvertLfoRate.h"
#include "params/ConvertWarped.h"

namespace Quarnel {

// The ranges and texts of the parameters. Presets store the item names, and hosts the items' places in their lists.
struct ParamConverters {
    // clang-format off
    ConvertSwitch          onOff;
    // An item put in front of SMP HD would move it from place 5 to 6 for hosts, while presets
    // would still find it by name.
    ConvertEnum            circuit    {"MS2 MD, SMP MD, OSR MD, MS1 HD, MS2 HD, SMP HD, OSR HD, JPR HD, SHR HD, PRD HD"};
    ConvertEnum            lfo2Source {"Beat 2, Beat 3, Env 1, Env 2, Midi, Manual"};
    ConvertEnum            envSource  {"In Main, In SC, Midi, Manual"};
    ConvertEnum            envMode    {"Gate, Trig, Lag"};
    ConvertEnum            lfoLevel   {"Full, Env 1, Env 2"};
    ConvertEnum            fmSource   {"In Main, In SC"};
    ConvertEnum            fmLevel    {"Full, Env 1, Lfo 2"};
    ConvertEnum            pad        {"+12 dB, +6 dB, 0 dB, -6 dB, -12 dB"};
    ConvertEnum            sourceView {"Lfo 1, Lfo 2, Env 1, Env 2, Fm, Off"};
    // In the order of the matrix's destinations, so that an item's place is the number of its
    // destination.
    ConvertEnum            destSelect {"Hp Freq, Hp Res, Shift, Lp Freq, Lp Res, Pre, Post"};
    ConvertEnum            glideMode  {"Off, 1 Pole, 2 Pole"};
    ConvertEnumValues      stepCount;
    ConvertEnum            pattern    {"1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16"};
    ConvertEnum            routing    {"Serial, Parallel"};
    // BuildParamTable hands the minimum, inverse range and offset of this scale to the engine.
    ConvertCutoffHzToSt    cutoff;
    ConvertFloat           resonance  {"0 %, 125 %", "%", 0};
    ConvertFloat           drive      {"0 dB, 24 dB", "dB", 1};
    ConvertFloatSnapMiddle shift      {"-96 st, 0 st, 96 st, 6", "st", 1};
    ConvertLfoHzBeat       lfo1Rate   {"0 Hz, 2 Hz, 32 Hz"}; // Each of the two holds its LFO's sync switch.
    ConvertLfoHzBeat       lfo2Rate   {"0 Hz, 2 Hz, 32 Hz"};
    ConvertAmp             gain;
    ConvertMixEqualGain    mix;
    ConvertEnvTime         glideTime  {"0 mS, 250 mS, 10 S"};
    ConvertFloatExpPwr     multiplier {4.0f / 3};
    ConvertFloatSnapMiddle degrees    {"-360, 0, 360, 6", "deg", 0};
    ConvertFloat           percent    {"0 %, 100 %", "%", 0};
    ConvertFloatSnapMiddle shape      {"-100, 0, 100, 6", "%", 0};
    ConvertEnvTime         attack     {"0.1 mS, 100 mS, 10 S"};
    ConvertEnvTime         hold       {"0 mS, 100 mS, 10 S"};
    ConvertEnvTime         release    {"0.25 mS, 250 mS, 25 S"};
    ConvertFloat           keyTrack   {"0 %, 100 %", "%", 1};
    // The three depth converters share one type, because Destinations reaches them through a
    // member pointer of that type.
    ConvertFloatSnapMiddle pitchDepth {"-120 st, 0 st, 120 st, 6", "st", 1};
    ConvertFloatSnapMiddle resDepth   {"-125 %, 0 %, 125 %, 6", "%", 1};
    ConvertFloatSnapMiddle gainDepth  {"-100 %, 0 %, 100 %, 6", "%", 1};
    // clang-format on
};

} // namespace Quarnel
