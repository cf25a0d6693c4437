/*
 * Turns pitches, controls and modulation into a cutoff and a resonance per sample for both stages.
 * Process first finds the base frequencies and then the transposition ratios, and multiplies them
 * into clamped cutoffs; the resonances follow on a path of their own. The stages' cutoff buffers
 * carry octaves, then ratios, then cutoffs, so the order of these steps matters. SetSampleRate has
 * to come before Process, as the upper limit starts at 0, and Update sets the key tracking and the
 * resonance ramps that Process reads.
 */
#include "dsp/engine/CutoffModulator.h"

#include "dsp/engine/Lanes.h"
#include "dsp/models/Approximations.h"

#include <algorithm>

// Each step from pitch to cutoff is a loop of its own, which shrinks to one sample where all would come out the same.
// A single loop of all steps is slower: its chain is too long for the CPU to overlap with the next sample's.
namespace Quarnel {
namespace {

using PerStage = CutoffModulator::PerStage;

constexpr double MinCutoffHz = 2;
constexpr float MaxCutoffHz = 25000;
constexpr double MaxCutoffPerRate = 0.47619046745239757; // 21 kHz at 44.1 kHz
constexpr double OctavesPerSemitone = 1.0 / 12;

// The floor keeps a base above zero, since no ratio could lift a base of 0 Hz. A pitch of 120 with
// an offset of 24 Hz gives 2^10 - 24 = 1000 Hz.
Pair BaseFrom(Pair power, Pair offsetHz) {
    return Max(power - offsetHz, MinCutoffHz);
}

// How many octaves each stage lies above its base. The modulation is in semitones.
PerStage Transposition(Pair key, PerStage keyTracks, Pair shiftSpread, PerStage modulation = {0, 0}) {
    // Spread moves the channels apart: a shift of 12 and a spread of 3 transpose the left by 9
    // semitones and the right by 15.
    const Pair shift = Lanes::Shift(shiftSpread) + Lanes::Spread(shiftSpread) * Pair(-1, 1);
    return {(modulation.lowPass + (key * keyTracks.lowPass + shift)) * OctavesPerSemitone,
            (modulation.highPass + (key * keyTracks.highPass + shift)) * OctavesPerSemitone};
}

// The bases have no upper bound of their own, so the clamp has to follow the multiplication.
PerStage CutoffsFrom(Pair bases, Pair lowPassRatio, Pair highPassRatio, Pair maxHz) {
    return {Clamp(Lanes::LowPass(bases) * lowPassRatio, MinCutoffHz, maxHz),
            Clamp(Lanes::HighPass(bases) * highPassRatio, MinCutoffHz, maxHz)};
}

Pair ResonanceFrom(Pair percent, Pair limit) {
    return Clamp(percent * 0.01, 0, limit);
}

// Gives the rest of a buffer the value of its first sample.
void Repeat(Pair* buffer, int count) {
    std::fill_n(buffer, count, Pair(buffer[0]));
}

} // namespace

// The rate sets the limit up to 52.5 kHz, for instance about 22.86 kHz at a rate of 48 kHz; above
// that the fixed 25 kHz takes over.
void CutoffModulator::SetSampleRate(double rate) {
    maxHz = std::min(MaxCutoffHz, static_cast<float>(rate * MaxCutoffPerRate));
}

void CutoffModulator::Update(const ResFiltParams& params, int count) {
    keyTracks = {params.lowPass.keyTrack ? 1 : 0, params.highPass.keyTrack ? 1 : 0};
    lowPassResonance.Update(params.lowPass, count);
    highPassResonance.Update(params.highPass, count);
}

void CutoffModulator::Process(const Pitches& pitches, const ModMatrix& matrix, const SourceSignals& sources,
                              const WorkBuffers& buffers, int count, ResponseDisplay& display) const {
    // The cutoff buffers hold the ratios until the cutoffs replace them.
    Pair *const lowPass = buffers.lowPass.cutoff, *const highPass = buffers.highPass.cutoff;
    const Course bases = FindBases(pitches.cutoffs, buffers.cutoffBases, count);
    const bool ratiosMove = FindRatios(pitches, matrix, sources, lowPass, highPass, count);

    const bool moving = bases.Moves() || ratiosMove;
    // The loop overwrites element 0 with a cutoff, so steady ratios are copied first. With a ratio
    // of 2 and a base of 100 Hz, reading lowPass[0] again for the second sample would find 200
    // instead of 2.
    const Pair firstLow = lowPass[0], firstHigh = highPass[0], limit = maxHz;
    // A default Extremes starts at 0 and would keep its minimum there, as no cutoff falls below 2
    // Hz.
    Extremes lowRange = StageSweep().cutoff, highRange = lowRange;
    for (int i = 0; i < (moving ? count : 1); ++i) {
        const PerStage cutoffs = ratiosMove ? CutoffsFrom(bases[i], lowPass[i], highPass[i], limit)
                                            : CutoffsFrom(bases[i], firstLow, firstHigh, limit);
        lowPass[i] = cutoffs.lowPass;
        highPass[i] = cutoffs.highPass;
        lowRange.Include(cutoffs.lowPass);
        highRange.Include(cutoffs.highPass);
    }
    if (!moving) {
        Repeat(lowPass, count);
        Repeat(highPass, count);
    }

    // Fill writes the resonance buffers as well as returning their range, so the filters depend on
    // this call too.
    display.Include(
        {lowRange, lowPassResonance.Fill(buffers.lowPass.resonance, matrix[ModDest::LpRes], sources, count)},
        {highRange, highPassResonance.Fill(buffers.highPass.resonance, matrix[ModDest::HpRes], sources, count)});
}

Course CutoffModulator::FindBases(Course pitches, Pair* out, int count) const {
    const Pair offset = offsetHz;
    const int last = pitches.Moves() ? count - 1 : 0;
    // Two samples share one FastExp2 call. With an odd count the last sample pairs with itself:
    // for 5, both indices end at 4 and the same value is written twice.
    for (int i = 0; i <= last; i += 2) {
        const int next = std::min(i + 1, last);
        const auto [power, nextPower] = FastExp2(pitches[i] * OctavesPerSemitone, pitches[next] * OctavesPerSemitone);
        out[i] = BaseFrom(power, offset);
        out[next] = BaseFrom(nextPower, offset);
    }
    return pitches.Moves() ? Course::Moving(out) : Course::Steady(out[0]);
}

// Writes the ratios of the cutoffs to their bases, and tells whether they move. If not, only the first is written.
bool CutoffModulator::FindRatios(Pitches pitches, const ModMatrix& matrix, SourceSignals sources, Pair* lowPass,
                                 Pair* highPass, int count) const {
    const MatrixRow shiftRow = matrix[ModDest::Shift], lowRow = matrix[ModDest::LpFreq];
    const MatrixRow highRow = matrix[ModDest::HpFreq];
    // A row in use counts as moving even if its sources happen to hold still.
    const bool moving =
        pitches.key.Moves() || pitches.shiftSpread.Moves() || shiftRow.used || lowRow.used || highRow.used;
    const int length = moving ? count : 1;

    const PerStage tracks = keyTracks;
    for (int i = 0; i < length; ++i) {
        const Pair shift = shiftRow.Sum(sources, i);
        const PerStage octaves = Transposition(pitches.key[i], tracks, pitches.shiftSpread[i],
                                               {lowRow.Sum(sources, i) + shift, highRow.Sum(sources, i) + shift});
        lowPass[i] = octaves.lowPass;
        highPass[i] = octaves.highPass;
    }
    // Up to here the buffers hold octaves: a transposition of 12 semitones is 1 and becomes a
    // ratio of 2.
    FastExp2InPlace(lowPass, highPass, length);
    return moving;
}

PerStage CutoffModulator::Unmodulated(const Glides& glides, Pair shiftSpread) const {
    const PerStage octaves = Transposition(glides.key.GetCurrent(), keyTracks, shiftSpread);
    const Pair pitches = glides.cutoffs.GetCurrent() * OctavesPerSemitone;
    // The base pitches are split by stage to share this call with the stereo ratios, and are
    // packed again below, the low-pass on the left, as CutoffsFrom expects.
    const auto [lowPassRatio, highPassRatio, lowPassPower, highPassPower] =
        FastExp2x4(octaves.lowPass, octaves.highPass, Lanes::LowPass(pitches), Lanes::HighPass(pitches));
    const Pair bases = BaseFrom({lowPassPower.Left(), highPassPower.Left()}, offsetHz); // each has equal lanes
    return CutoffsFrom(bases, lowPassRatio, highPassRatio, maxHz);
}

PerStage CutoffModulator::RestResonances() const {
    return {ResonanceFrom(lowPassResonance.percent.Get(), StageParams::SafeResonance),
            ResonanceFrom(highPassResonance.percent.Get(), StageParams::SafeResonance)};
}

// The percentage glides over the sub-block, but a new limit holds from its first sample.
void CutoffModulator::Resonance::Update(const StageParams& params, int count) {
    percent.MoveTo(params.resonance, count);
    limit = params.ResonanceLimit();
}

Extremes CutoffModulator::Resonance::Fill(Pair* out, MatrixRow row, SourceSignals sources, int count) const {
    const bool moving = row.used || percent.Moves();
    const Pair most = limit;
    Extremes range = StageSweep().resonance;
    // Stepping a copy leaves percent at the start of the sub-block, where RestResonances reads it.
    Ramp control = percent;
    for (int i = 0; i < (moving ? count : 1); ++i) {
        // Modulation adds in percent before the clamp: 80 plus 30 makes 1.1, which is then cut to
        // the limit if that is lower.
        out[i] = ResonanceFrom(control.Next() + row.Sum(sources, i), most);
        range.Include(out[i]);
    }
    if (!moving)
        Repeat(out, count);
    return range;
}

} // namespace Quarnel
