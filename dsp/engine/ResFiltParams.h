#pragma once

#include "dsp/engine/DisplayData.h"
#include "dsp/models/FilterHandler.h"

#include <array>

namespace Quarnel {

enum class GlideMode { Off, OnePole, TwoPole };
enum class FmSource { InMain, InSideChain };
enum class FmLevel { Full, Env1, Lfo2 };

// The controls of one filter stage.
struct StageParams {
    float cutoff = 440;  // semitones as CutoffModulator reads them
    float resonance = 0; // percent
    float drive = 0;     // decibels
    int circuit = static_cast<int>(CircuitType::Ms2Hd);
    bool safeRes = false;
    bool fourPole = false;
    bool active = false;
    bool keyTrack = false;

    double ResonanceLimit() const { return safeRes ? SafeResonance : MaxResonance; }

    // 1 is the edge of self-oscillation.
    static constexpr double SafeResonance = 0.9, MaxResonance = 1.25;
};

// The engine's controls, but for those of the matrix, the LFOs and the followers.
struct ResFiltParams {
    StageParams lowPass{.active = true}, highPass;
    Routing routing = Routing::Serial;
    float shift = 0, spread = 0;      // semitones
    float pre = 1, post = 1, mix = 1; // linear gains
    int pad = 0;                      // 0 to 4 for +12 dB to -12 dB

    GlideMode glideMode = GlideMode::Off;
    bool glideTrack = false;      // key tracking glides too
    bool stepShiftSpread = false; // shift and spread do not glide

    bool midiActive = false;
    bool legato = false;
    bool lfo2KeyTrack = false;
    float keyTrackAmount = 1;

    std::array<bool, ModSourceCount> sourceActive{};
    FmSource fmSource = FmSource::InMain;
    FmLevel fmLevel = FmLevel::Full;

    bool IsActive(ModSource source) const { return sourceActive[static_cast<int>(source)]; }
    void SetActive(ModSource source, bool on) { sourceActive[static_cast<int>(source)] = on; }
};

} // namespace Quarnel
