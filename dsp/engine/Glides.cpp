#include "dsp/engine/Glides.h"

#include <algorithm>
#include <cmath>

namespace Quarnel {
namespace {

constexpr double TimeConstantsPerGlide = 4;
constexpr double HurryPerRange = 0.005;

// Semitones. It lies well above the dither, and moves a frequency by less than the last bit of a float.
constexpr double RestDistance = 1e-6;

} // namespace

void Glides::SetTime(float seconds) {
    time = seconds;
    UpdateCoefficient();
}

void Glides::SetSampleRate(double rate) {
    samplePeriod = 1 / rate;
    UpdateCoefficient();
}

void Glides::UpdateCoefficient() {
    if (samplePeriod > 0)
        coefficient = 1 - std::exp(-TimeConstantsPerGlide * samplePeriod / std::max<double>(samplePeriod, time));
}

void Glides::Update(const ResFiltParams& params, int count) {
    mode = params.glideMode;
    shiftSpreadMode = params.stepShiftSpread ? GlideMode::Off : mode;
    hurry = mode == GlideMode::TwoPole ? inverseRange * HurryPerRange : 0;
    keyCoefficient = params.glideTrack ? coefficient : 1;
    keyAmount = params.keyTrackAmount;

    lowPass.MoveTo(params.lowPass.cutoff, count);
    highPass.MoveTo(params.highPass.cutoff, count);
    shift.MoveTo(params.shift, count);
    spread.MoveTo(params.spread, count);
    if (count <= 0)
        current = {CutoffTargets(), GetShiftSpreadTarget(), KeyTarget()};
}

void Glides::JumpToKey() {
    keyPoles.first = keyPoles.second = current.key = KeyTarget();
}

void Glides::JumpToTargets() {
    cutoffPoles.first = cutoffPoles.second = current.cutoffs = CutoffTargets();
    shiftSpreadPoles.first = shiftSpreadPoles.second = current.shiftSpread = GetShiftSpreadTarget();
    JumpToKey();
}

bool Glides::ComeToRest() {
    if (lowPass.Moves() || highPass.Moves() || shift.Moves() || spread.Moves())
        return false;

    const auto arrived = [](const Poles& poles, Pair target) {
        return (Max(Abs(poles.first - target), Abs(poles.second - target)) < RestDistance).All();
    };
    const bool atRest = arrived(cutoffPoles, CutoffTargets()) && arrived(shiftSpreadPoles, GetShiftSpreadTarget()) &&
                        arrived(keyPoles, KeyTarget());
    if (atRest)
        JumpToTargets();
    return atRest;
}

} // namespace Quarnel
