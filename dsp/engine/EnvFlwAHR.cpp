#include "dsp/engine/EnvFlwAHR.h"

#include "dsp/engine/CurveFromShape.h"
#include "dsp/engine/LfoControls.h"
#include "dsp/models/Approximations.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Quarnel {
namespace {

// How many time constants of the circuit make up the attack time and the release time.
constexpr double AttackTimeConstants = 1.28;
constexpr double ReleaseTimeConstants = 3.3332;

} // namespace

void EnvFlwAHR::SetTrigger(float percent) {
    const float strength = std::clamp(percent * 0.01f, 0.0f, 1.0f);
    if (std::exchange(triggerLevel, strength) == strength)
        return;
    if (strength >= TriggerThreshold)
        Fire(strength);
    else if (working.mode != EnvMode::Trig)
        level = 0;
}

void EnvFlwAHR::NoteVelocity(int velocity, bool legato) {
    // A new source or mode clears the level, so one that arrives with the note has to come first.
    UpdateCoefs(false);
    if (working.source != EnvSource::Midi)
        return;
    if (velocity > 0 && !legato) {
        velocityLevel = static_cast<float>(velocity) * 0.007874016f;
        triggerLevel = 0;
        Fire(velocityLevel);
    } else if (velocity == 0 && working.mode == EnvMode::Gate) {
        velocityLevel = 0;
        level = 0;
    }
}

void EnvFlwAHR::UpdateCoefs(bool force) {
    if (!force && params == working)
        return;
    const bool rewired = force || params.mode != working.mode || params.source != working.source;
    const bool resensitised = params.sensitivity != working.sensitivity;
    working = params;

    if (rewired) {
        lane.trigMode = working.mode == EnvMode::Trig;
        lane.levelDriven = !HearsAudio() || working.mode != EnvMode::Gate;
        lane.previousDrive = 0;
        velocityLevel = 0;
        level = 0;
    }
    if (rewired || resensitised)
        UpdateSensitivity();
    lane.attackTime = working.attack;
    lane.holdTime = working.hold;
    lane.attackConductance = Conductance(AttackTimeConstants, working.attack);
    lane.releaseConductance = Conductance(ReleaseTimeConstants, working.release);
}

double EnvFlwAHR::ApplyCurve(double x) const {
    return std::clamp((std::exp((x + curveOffset) * bend) - 1) * curveScale, 0.0, 1.0);
}

// The resistor that gives the capacitor so many time constants in the time, pre-warped for the trapezoidal rule.
double EnvFlwAHR::Conductance(double timeConstants, float seconds) const {
    const double angle = std::min(0.5 * timeConstants / std::max(1.0, seconds * sampleRate), 1.54);
    return TanPrewarp(angle).Left() * EnvFlwAHR_Model::CapacitorConductance(sampleRate);
}

void EnvFlwAHR::UpdateSensitivity() {
    const double share = working.sensitivity / 100.0;
    const double decibels = 48 * share - 24;
    sensitivityGain = std::pow(10, decibels / 20) * 1.5;
    bend = CurveFromShape(1 - share);
    curveOffset = 0.05 * share;
    curveScale = 1 / (std::exp(bend) - 1);
    if (const float strength = std::max(velocityLevel, triggerLevel); strength > 0)
        SetLevelFrom(strength);
}

// With its last drive forgotten the circuit sees an onset, even if the level was up already.
void EnvFlwAHR::Fire(float strength) {
    SetLevelFrom(strength);
    lane.previousDrive = lane.attackTimer = lane.holdTimer = 0;
}

} // namespace Quarnel
