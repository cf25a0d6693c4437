#pragma once

#include "dsp/engine/CutoffModulator.h"
#include "dsp/engine/DisplayData.h"
#include "dsp/engine/GainModulator.h"
#include "dsp/engine/Glides.h"
#include "dsp/engine/LedMeters.h"
#include "dsp/engine/ModMatrix.h"
#include "dsp/engine/Modulators.h"
#include "dsp/engine/Noise.h"
#include "dsp/engine/ResFiltParams.h"
#include "dsp/engine/ResponseDisplay.h"
#include "dsp/engine/SignalChain.h"
#include "dsp/engine/VoicePool.h"
#include "dsp/engine/WorkBuffers.h"
#include "params/arrays/ArrayBasic.h"

namespace Quarnel {

// The engine: filters one sub-block of oversampled audio at a time. It has no lock, and belongs to the audio thread
// but for the functions marked as the editor's. Only the constructor and SetMaxBlockSize allocate.
class ResFilt {
public:
    explicit ResFilt(const FilterHandlerFactory& makeHandler = MakeFilterHandler);

    // Both are needed before the first sub-block, and both reset the engine unless nothing changes. Rate and block
    // sizes are those after oversampling.
    void SetSampleRate(double rate, int maxBlock, int factor);
    void SetMaxBlockSize(int n);

    // Silences everything and forgets the notes. The controls keep their values.
    void Reset();

    // Takes over what the setters have stored, as ramps across the next count samples, or at once for a count of 0.
    void UpdateParams(int count);

    // Filters count samples, no more than SetMaxBlockSize allowed for, in place. Any of the four buffers may be the
    // same. The side factor is 1, or 0 where the side-chain is missing.
    void Process(float* mainL, float* mainR, const float* sideL, const float* sideR, int count, float sideFactor);

    void NoteOn(int key, int velocity) { voices.NoteOn(key, velocity); }
    void NoteOff(int key) { voices.NoteOff(key); }

    // The tempo only sets the pace of the histories.
    void SetTempo(double /*bpm*/, double inverse) { modulators.SetBeatLength(inverse); }
    void ResetHistories();

    // The scale of the cutoff controls: their lowest pitch, one over their range in semitones, and the hertz that are
    // taken off 2^(pitch / 12).
    void SetCutoffScale(float lowest, float inverseRange, float offsetHz);

    // Whether a source is set to listen to the side-chain.
    bool NeedsSideChain() const;

    // The controls, in the units of ResFiltParams. They take effect with the next sub-block.
    void SetLpFreq(float semitones) { pending.lowPass.cutoff = semitones; }
    void SetLpRes(float percent) { pending.lowPass.resonance = percent; }
    void SetLpDrive(float decibels) { pending.lowPass.drive = decibels; }
    void SetLpCircuit(int type) { pending.lowPass.circuit = type; }
    void SetLpSafeRes(bool on) { pending.lowPass.safeRes = on; }
    void SetLp4Pole(bool on) { pending.lowPass.fourPole = on; }
    void SetLpActive(bool on) { pending.lowPass.active = on; }
    void SetLpKeyTrack(bool on) { pending.lowPass.keyTrack = on; }

    void SetHpFreq(float semitones) { pending.highPass.cutoff = semitones; }
    void SetHpRes(float percent) { pending.highPass.resonance = percent; }
    void SetHpDrive(float decibels) { pending.highPass.drive = decibels; }
    void SetHpCircuit(int type) { pending.highPass.circuit = type; }
    void SetHpSafeRes(bool on) { pending.highPass.safeRes = on; }
    void SetHp4Pole(bool on) { pending.highPass.fourPole = on; }
    void SetHpActive(bool on) { pending.highPass.active = on; }
    void SetHpKeyTrack(bool on) { pending.highPass.keyTrack = on; }

    void SetRouting(int routing) { pending.routing = routing == 0 ? Routing::Serial : Routing::Parallel; }
    void SetShift(float semitones) { pending.shift = semitones; }
    void SetSpread(float semitones) { pending.spread = semitones; }
    void SetPre(float gain) { pending.pre = gain; }
    void SetPost(float gain) { pending.post = gain; }
    void SetMix(float gain) { pending.mix = gain; }
    void SetPad(int index) { pending.pad = index; }

    void SetGlideTime(float seconds) { glides.SetTime(seconds); }
    void SetGlideMode(int mode) { pending.glideMode = static_cast<GlideMode>(mode); }
    void SetGlideTrack(bool on) { pending.glideTrack = on; }
    void SetStepShSp(bool on) { pending.stepShiftSpread = on; }

    void SetMidiActive(bool on) { pending.midiActive = on; }
    void SetLegato(bool on) { pending.legato = on; }
    void SetKeyTrack(float percent) { pending.keyTrackAmount = percent * 0.01f; }
    void SetLfo2KeyTrack(bool on) { pending.lfo2KeyTrack = on; }

    void SetLfo1Active(bool on) { pending.SetActive(ModSource::Lfo1, on); }
    void SetLfo2Active(bool on) { pending.SetActive(ModSource::Lfo2, on); }
    void SetEnv1Active(bool on) { pending.SetActive(ModSource::Env1, on); }
    void SetEnv2Active(bool on) { pending.SetActive(ModSource::Env2, on); }
    void SetFmActive(bool on) { pending.SetActive(ModSource::Fm, on); }
    void SetFmSource(int source) { pending.fmSource = static_cast<FmSource>(source); }
    void SetFmLevel(int level) { pending.fmLevel = static_cast<FmLevel>(level); }

    void SetDestActive(int dest, bool on) { matrix.SetDestActive(dest, on); }
    void SetDestSourceDepth(int dest, int source, float depth) { matrix.SetDepth(dest, source, depth); }

    // These have controls of their own, and say themselves what the editor may call.
    LfoSin2& GetLfo1() { return modulators.lfo1; }
    LfoRhythmic2& GetLfo2() { return modulators.lfo2; }
    EnvFlwAHR& GetEnv1() { return modulators.followers[0]; }
    EnvFlwAHR& GetEnv2() { return modulators.followers[1]; }

    // The editor's functions. A reading may mix the values of two sub-blocks.
    // The ranges and the peak start anew with the first sub-block after each call.
    void GetVisualiserData(StageView* lowPass, StageView* highPass, MiscView* misc);
    void CopyLedLevels(LedLevels& copy) const { meters.Copy(copy); }
    void CopyDestActive(DestActive& copy) const { matrix.CopyDestActive(copy); }
    void CopyModDepths(ModDepths& copy) const { matrix.CopyDepths(copy); }
    bool IsSourceActive(ModSource source) const { return modulators.IsActive(source); }
    History GetEnvHistory1() const { return modulators.envHistory.GetLeft(); }
    History GetEnvHistory2() const { return modulators.envHistory.GetRight(); }
    History GetFmHistory() const { return modulators.fmHistory.GetBoth(); }
    int GetEnvHistoryPos() const { return modulators.envHistory.GetPosition(); }
    int GetFmHistoryPos() const { return modulators.fmHistory.GetPosition(); }

private:
    void UpdateControls(int count, LedLevels& peaks);
    double UpdateVoices();
    void SettleCircuits(bool jump);
    void RunModulators(int count, LedLevels& peaks);
    void ModulateGains(int count);
    void ModulateCutoffs(int count);
    void ShowResponse();

    ResFiltParams pending, working;
    double sampleRate = 0;
    int rateBlockSize = 0; // the block size that came with the rate
    int maxBlockSize = 0;
    bool started = false; // a sub-block has been processed

    VoicePool voices;
    Glides glides;
    Noise noise;
    Modulators modulators;
    ModMatrix matrix;
    GainModulator gains;
    CutoffModulator cutoffs;
    SignalChain chain;

    ArrayBasic2<Pair> bufferStorage;
    WorkBuffers buffers;

    ResponseDisplay display;
    LedMeters meters;
};

} // namespace Quarnel
