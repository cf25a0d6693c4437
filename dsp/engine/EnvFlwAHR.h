#pragma once

#include "dsp/models/EnvFlwAHR_Model.h"

namespace Quarnel {

enum class EnvSource { InMain, InSideChain, Midi, Manual };
enum class EnvMode { Gate, Trig, Lag };

// What the setters of an envelope follower write.
struct EnvFlwAHRParams {
    float attack = 0.01f, hold = 0, release = 0.1f; // seconds
    float sensitivity = 0;                          // percent
    EnvSource source = EnvSource::InMain;
    EnvMode mode = EnvMode::Gate;

    bool operator==(const EnvFlwAHRParams&) const = default;
};

// The controls of one envelope follower: its settings, and the level that notes, onsets and the trigger give it.
// EnvFlwPair runs it. For the audio thread only.
class EnvFlwAHR {
public:
    EnvFlwAHR() { UpdateCoefs(true); }

    void SetAttack(double seconds) { params.attack = static_cast<float>(seconds); }
    void SetHold(double seconds) { params.hold = static_cast<float>(seconds); }
    void SetRelease(double seconds) { params.release = static_cast<float>(seconds); }
    void SetSens(double percent) { params.sensitivity = static_cast<float>(percent); }
    void SetMode(int mode) { params.mode = static_cast<EnvMode>(mode); }
    void SetSource(int source) { params.source = static_cast<EnvSource>(source); }
    void SetTrigger(float percent);

    // A new MIDI note, or with velocity 0 the release of the last one.
    void NoteVelocity(int velocity, bool legato);

    void SetSampleRate(double rate) { sampleRate = rate; }
    // Takes over the settings that have changed, or all of them.
    void UpdateCoefs(bool force);

    // The level for a velocity, trigger or onset of strength x, both from 0 to 1. Sensitivity bends it.
    double ApplyCurve(double x) const;

    // As set, which the next update takes over: the side chain must be on its way before then.
    EnvSource GetSource() const { return params.source; }

private:
    friend class EnvFlwPair;

    bool HearsAudio() const { return working.source == EnvSource::InMain || working.source == EnvSource::InSideChain; }
    double Conductance(double timeConstants, float seconds) const;
    void UpdateSensitivity();
    void SetLevelFrom(float strength) { level = static_cast<float>(ApplyCurve(strength)); }
    void Fire(float strength);

    EnvFlwAHRParams params, working;
    double sampleRate = 0;

    float triggerLevel = 0, velocityLevel = 0;
    double level = 0;
    double sensitivityGain = 0;
    double bend = 0, curveOffset = 0, curveScale = 0;
    EnvFlwAHR_Model::Lane lane;
};

} // namespace Quarnel
