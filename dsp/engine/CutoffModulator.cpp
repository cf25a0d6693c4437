#include "dsp/engine/CutoffModulator.h"

#include "dsp/models/Approximations.h"

#include <algorithm>

namespace Quarnel {
namespace {

constexpr double MinCutoffHz = 2;
constexpr float MaxCutoffHz = 25000;
constexpr double MaxCutoffPerRate = 0.47619046745239757; // 21 kHz at 44.1 kHz
constexpr double OctavesPerSemitone = 1.0 / 12;

Extremes FillConstant(Pair* out, Pair value, int count) {
    std::fill_n(out, count, value);
    return {value, value};
}

Pair ResonanceFrom(Pair percent, Pair limit) {
    return Clamp(percent * 0.01, 0, limit);
}

} // namespace

inline CutoffScale::Tuning CutoffScale::Tune(const Pitches& pitches) const {
    const Pair base = Max(FastExp2(pitches.cutoffs * OctavesPerSemitone) - offsetHz, MinCutoffHz);
    const double shift = pitches.shiftSpread.Left(), spread = pitches.shiftSpread.Right();
    return {.base = {base.Left(), base.Right()},
            .shift = {shift - spread, shift + spread},
            .lowPassKey = pitches.key * lowPassTracks,
            .highPassKey = pitches.key * highPassTracks};
}

inline Cutoffs CutoffScale::Transpose(const Tuning& tuning, Pair shift, Pair lowPass, Pair highPass) const {
    shift += tuning.shift;
    const auto [lowRatio, highRatio] = FastExp2((lowPass + (tuning.lowPassKey + shift)) * OctavesPerSemitone,
                                                (highPass + (tuning.highPassKey + shift)) * OctavesPerSemitone);
    return {Clamp(tuning.base.lowPass * lowRatio, MinCutoffHz, maxHz),
            Clamp(tuning.base.highPass * highRatio, MinCutoffHz, maxHz)};
}

void CutoffModulator::Resonance::Update(const StageParams& params, int count) {
    percent.MoveTo(params.resonance, count);
    limit = params.ResonanceLimit();
}

Pair CutoffModulator::Resonance::AtRest() const {
    return ResonanceFrom(percent.Get(), StageParams::SafeResonance);
}

Extremes CutoffModulator::Resonance::Fill(Pair* out, MatrixRow row, SourceSignals sources, int count) const {
    if (!row.used && !percent.Moves())
        return FillConstant(out, ResonanceFrom(percent.Get(), limit), count);

    Extremes swept = StageSweep().resonance;
    Ramp control = percent;
    for (int i = 0; i < count; ++i) {
        out[i] = ResonanceFrom(control.Next() + row.Sum(sources, i), limit);
        swept.Include(out[i]);
    }
    return swept;
}

void CutoffModulator::SetSampleRate(double rate) {
    scale.maxHz = std::min(MaxCutoffHz, static_cast<float>(rate * MaxCutoffPerRate));
}

void CutoffModulator::Update(const ResFiltParams& params, int count) {
    scale.lowPassTracks = params.lowPass.keyTrack ? 1 : 0;
    scale.highPassTracks = params.highPass.keyTrack ? 1 : 0;
    lowPassResonance.Update(params.lowPass, count);
    highPassResonance.Update(params.highPass, count);
}

void CutoffModulator::Process(Glides& glides, const ModMatrix& matrix, const SourceSignals& sources,
                              const WorkBuffers& buffers, int count, ResponseDisplay& display) const {
    const MatrixRow &shift = matrix[ModDest::Shift], &low = matrix[ModDest::LpFreq], &high = matrix[ModDest::HpFreq];
    const bool gliding = !glides.ComeToRest();
    CutoffScale::Tuning tuning = scale.Tune(glides.GetCurrent());
    StageSweep lowSweep, highSweep;

    if (gliding || shift.used || low.used || high.used) {
        for (int i = 0; i < count; ++i) {
            if (gliding)
                tuning = scale.Tune(glides.Next(buffers.noiseA[i].Left(), buffers.noiseB[i].Left()));
            const auto [lowPass, highPass] =
                scale.Transpose(tuning, shift.Sum(sources, i), low.Sum(sources, i), high.Sum(sources, i));
            buffers.lowPass.cutoff[i] = lowPass;
            buffers.highPass.cutoff[i] = highPass;
            lowSweep.cutoff.Include(lowPass);
            highSweep.cutoff.Include(highPass);
        }
    } else {
        const auto [lowPass, highPass] = scale.Transpose(tuning);
        lowSweep.cutoff = FillConstant(buffers.lowPass.cutoff, lowPass, count);
        highSweep.cutoff = FillConstant(buffers.highPass.cutoff, highPass, count);
    }

    lowSweep.resonance = lowPassResonance.Fill(buffers.lowPass.resonance, matrix[ModDest::LpRes], sources, count);
    highSweep.resonance = highPassResonance.Fill(buffers.highPass.resonance, matrix[ModDest::HpRes], sources, count);
    display.Include(lowSweep, highSweep);
}

Cutoffs CutoffModulator::Unmodulated(const Glides& glides, Pair shiftSpread) const {
    Pitches pitches = glides.GetCurrent();
    pitches.shiftSpread = shiftSpread;
    return scale.Transpose(scale.Tune(pitches));
}

} // namespace Quarnel
