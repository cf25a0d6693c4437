#pragma once

#include "dsp/engine/DisplayData.h"

namespace Quarnel {

// Hosts keep automation under these numbers, so they never change.
namespace ParamIndex {

// clang-format off
enum : int {
    LpFreq, LpRes, LpDrive, Shift,
    HpFreq, HpRes, HpDrive, Spread,
    Lp4Pole, LpCircuit, LpSafeRes, LpActive,
    Hp4Pole, HpCircuit, HpSafeRes, HpActive,
    Pre, Post, Mix, Pad,
    Glide, GlideMode, GlideTrack,
    Lfo1Active, Lfo1Rate, Lfo1Mult, Lfo1Spread, Lfo1Sync, Lfo1Uni, Lfo1Trig, Lfo1Midi, Lfo1Level,
    Lfo2Active, Lfo2Rate, Lfo2Mult, Lfo2Asym, Lfo2Curve, Lfo2Swing, Lfo2Rand, Lfo2Phase, Lfo2Spread,
    Lfo2Sync, Lfo2Uni, Lfo2Trig, Lfo2Once, Lfo2Source, Lfo2Level, Lfo2Pattern, Lfo2Steps,
    Env1Active, Env1Attack, Env1Hold, Env1Release, Env1Sens, Env1Mode, Env1Source, Env1Trig,
    Env2Active, Env2Attack, Env2Hold, Env2Release, Env2Sens, Env2Mode, Env2Source, Env2Trig,
    FmActive, FmSource, FmLevel,
    MidiActive, Legato, Track, LpKeyTrack, HpKeyTrack, Lfo2KeyTrack,
    SourceView, DestSelect,
    ModHpFreq, ModHpRes, ModShift, ModLpFreq, ModLpRes, ModPre, ModPost,
    FirstCell,
    Power = FirstCell + ModSourceCount * ModDestCount,
    StepShSp, Routing,

    // The macros, which only the editor sees. Each stands for a parameter of the selected destination.
    DestValue, DepthLfo1, DepthLfo2, DepthEnv1, DepthEnv2, DepthFm,

    Count,
    HostCount = DestValue
};
// clang-format on

// The depth by which a source modulates a destination.
constexpr int Cell(int source, int dest) {
    return FirstCell + ModSourceCount * dest + source;
}

constexpr int Cell(ModSource source, ModDest dest) {
    return Cell(static_cast<int>(source), static_cast<int>(dest));
}

static_assert(FirstCell == 83 && HostCount == 121 && Count == 127);

} // namespace ParamIndex
} // namespace Quarnel
