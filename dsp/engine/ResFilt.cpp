#include "dsp/engine/ResFilt.h"

namespace Quarnel {
namespace {

// A4, the note at which key tracking leaves the cutoffs where they are.
constexpr int CentreKey = 69;

} // namespace

ResFilt::ResFilt(const FilterHandlerFactory& makeHandler) : chain(makeHandler) {
    UpdateParams(0);
}

void ResFilt::SetSampleRate(double rate, int maxBlock, int /*factor*/) {
    if (!(rate > 0) || (rate == sampleRate && maxBlock == rateBlockSize))
        return;
    sampleRate = rate;
    rateBlockSize = maxBlock;

    chain.SetSampleRate(rate);
    cutoffs.SetSampleRate(rate);
    modulators.SetSampleRate(rate, maxBlock);
    glides.SetSampleRate(rate);
    Reset();
}

void ResFilt::SetMaxBlockSize(int n) {
    if (n == maxBlockSize)
        return;
    maxBlockSize = 0; // in case the memory is refused
    modulators.SetMaxBlockSize(n);
    buffers.Allocate(bufferStorage, n);
    maxBlockSize = n;
    Reset();
}

void ResFilt::SetCutoffScale(float /*lowest*/, float inverseRange, float offsetHz) {
    glides.SetInverseRange(inverseRange);
    cutoffs.SetOffset(offsetHz);
}

void ResFilt::Reset() {
    display.ResetRanges();
    glides.SetKeyOffset(0);
    UpdateParams(0);
    voices.Reset();
    chain.lowPass.Reset();
    chain.highPass.Reset();
    modulators.Reset();
    gains.Reset();
    meters.Reset();
}

void ResFilt::ResetHistories() {
    modulators.envHistory.Rewind();
    modulators.fmHistory.Rewind();
}

bool ResFilt::NeedsSideChain() const {
    return pending.fmSource == FmSource::InSideChain || modulators.followers[0].GetSource() == EnvSource::InSideChain ||
           modulators.followers[1].GetSource() == EnvSource::InSideChain;
}

void ResFilt::Process(float* mainL, float* mainR, const float* sideL, const float* sideR, int count, float sideFactor) {
    if (count < 1)
        return;

    LedLevels peaks;
    UpdateControls(count, peaks);
    chain.ReadInput(mainL, mainR, sideL, sideR, sideFactor, buffers, count, peaks);
    RunModulators(count, peaks);
    ModulateGains(count);
    ModulateCutoffs(count);
    chain.Process(buffers, mainL, mainR, count, peaks);
    meters.Update(peaks, count / sampleRate);
    ShowResponse();
}

// A new engine has nowhere to move from, so its first sub-block starts with everything at its target.
void ResFilt::UpdateControls(int count, LedLevels& peaks) {
    UpdateParams(started ? count : 0);
    peaks[Meter::Midi] = UpdateVoices();
    if (!started)
        glides.InitSmoothing();
    started = true;
}

void ResFilt::UpdateParams(int count) {
    display.ResetRangesIfRead();
    if (pending.midiActive && !working.midiActive)
        glides.SetKeyOffset(0);
    working = pending;

    modulators.Update(working);
    matrix.Update(working);
    glides.Update(working, count);
    cutoffs.Update(working, count);
    chain.Update(working, count);

    const bool jump = count <= 0;
    if (jump || !chain.lowPass.IsSettled() || !chain.highPass.IsSettled())
        SettleCircuits(jump);
    if (jump)
        ShowResponse();
}

// A circuit that is chosen while audio plays leaves the DC blockers alone, which hold what they have learnt.
void ResFilt::SettleCircuits(bool jump) {
    if (sampleRate <= 0)
        return;
    if (jump)
        chain.ResetDcBlockers();
    const auto cutoff = cutoffs.Unmodulated(glides, glides.shiftSpread.GetStart());
    const auto resonance = cutoffs.RestResonances();
    chain.highPass.Settle(cutoff.highPass, resonance.highPass);
    chain.lowPass.Settle(cutoff.lowPass, resonance.lowPass);
}

// Returns the level for the MIDI meter, which even the softest note takes half-way up.
double ResFilt::UpdateVoices() {
    voices.Sort();
    const Voice* const voice = voices.TakeChange();
    if (voice == nullptr)
        return 0;

    glides.SetKeyOffset(working.midiActive ? static_cast<float>(voice->key - CentreKey) : 0);
    // A key that goes up ends its note whatever the switch says, or a gate that it opened would stay open.
    if (!voice->held) {
        modulators.NoteOff();
        return 0;
    }
    if (!working.midiActive)
        return 0;

    // In legato mode only the notes that are tied to another glide, and only the others trigger.
    const bool tied = working.legato && voice->legato;
    if (working.legato && !tied)
        glides.key.Jump();
    modulators.NoteOn(voice->velocity, tied);
    return static_cast<float>(voice->velocity) * (1.0f / 127) * 0.5f + 0.5f;
}

void ResFilt::RunModulators(int count, LedLevels& peaks) {
    if (modulators.IsFollowing() || chain.IsAnyStageEnabled())
        noise.Fill(buffers.noiseA, buffers.noiseB, count);
    if (!modulators.IsFollowing() && chain.IsAnyStageEnabled())
        modulators.Listen(buffers, count);
    modulators.Process(working, static_cast<float>(glides.key.GetCurrent().Left()), buffers, count, peaks);
}

void ResFilt::ModulateGains(int count) {
    display.IncludeGainFactor(gains.Process(matrix, modulators, chain.IsOutputSilent(), buffers, count));
}

// A stage that is on keeps gliding, and moving in the display, while silence spares its circuit.
void ResFilt::ModulateCutoffs(int count) {
    if (working.lowPass.active || working.highPass.active || chain.MustRunAnyStage())
        cutoffs.Process(glides.Run(buffers, count), matrix, modulators.GetSignals(), buffers, count, display);
}

void ResFilt::ShowResponse() {
    const auto [lowPass, highPass] = cutoffs.Unmodulated(glides, glides.shiftSpread.GetTarget());
    display.Show(working, lowPass, highPass);
}

void ResFilt::GetVisualiserData(StageView* lowPass, StageView* highPass, MiscView* misc) {
    display.Read(*lowPass, *highPass, *misc);
}

} // namespace Quarnel
