#pragma once

#include "dsp/engine/LfoRhythmic2Steps.h"
#include "dsp/engine/ResFilt.h"
#include "params/ParamRelays.h"
#include "plugin/Mailbox.h"
#include "plugin/ParamConverters.h"
#include "plugin/ParamIndex.h"
#include "plugin/ParamSmoother.h"
#include "plugin/QuarnelFilter.h"
#include "plugin/StepSync.h"
#include "plugin/presets/ResFiltPreset.h"

#include <array>

namespace Quarnel {

// Vorlane's processor: the engine, with its parameters, presets and settings. QuarnelFilter says which thread may do
// what. ParamTable.cpp builds the parameters, and ResFiltFilterAudio.cpp processes a block.
class ResFiltFilter final : public QuarnelFilter {
public:
    ResFiltFilter();
    ~ResFiltFilter() override;

    void prepareToPlay(double sampleRate, int estimatedSamplesPerBlock) override;
    using QuarnelFilter::processBlock;
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

    // The editor's library defines createEditor, so that the processor knows nothing of it.
    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;

    // Another instance's editor may be changing our latency while the host makes or deletes our wrapper.
    void addListener(juce::AudioProcessorListener* listener) override;
    void removeListener(juce::AudioProcessorListener* listener) override;

    int getNumParameters() override { return ParamIndex::HostCount; }
    int GetNumParams() const override { return ParamIndex::Count; }
    int GetHostParameterIndex(int index) const override { return GetParam(index).GetIndex(); }
    void setParameter(int index, float value) override;

    ResFiltPreset& GetProgramSlot(int slot) override { return slots[slot]; }
    ResFiltPreset& GetInitPreset() override { return initPreset; }
    ResFiltPreset& GetDefaultPreset() override { return defaultPreset; }
    ResFiltPreset& GetCurrentPreset() override { return slots[settings.abIndex]; }
    ResFiltPreset& GetOtherPreset() override { return slots[settings.abIndex == SlotA ? SlotB : SlotA]; }
    ResFiltSettings& GetSettings() override { return settings; }

    // The user's edit of a pattern of the current preset, which marks it modified. LFO 2 plays it from the next block
    // on.
    void SetStepValue(int pattern, int step, float value);

    // The modulation source that the editor shows, and the destination that the macros stand for.
    int GetSourceView() const { return sourceView; }
    int GetDestSelect() const { return destSelect; }

    // Other threads than the audio thread may use its display data only.
    ResFilt& GetEngine() { return engine; }

private:
    class ParamTable;

    void Initialise() override;
    void BuildParamTable();
    void ParamChanged(int index, float value, bool notify) override;
    void SendCurrentPreset(bool restore) override;
    void PostSteps();

    // The setters of the parameters that are the processor's own.
    void SetSourceView(int view) { sourceView = view; }
    void SetDestSelect(int dest);
    void SetLfo2Pattern(int pattern);
    void SetLfo2StepCount(int pattern, int count);

    // For the audio thread.
    void UpdateOversampling() override;
    void ResetNow() override;
    void FollowTransport(int numSamples);
    double Lfo1TurnsAt(double beats) const;
    void ProcessSubBlocks(juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi, bool sideChainNeeded);
    void ProcessSubBlock(juce::AudioBuffer<float>& buffer, int start, int count, bool sideChainNeeded);
    void ProcessSmoothing(int count);

    Relaxed<int> sourceView = -1, destSelect = -1, lfo2Pattern = -1;
    ParamConverters converters;
    ModeRelay destRelay;
    ResFilt engine;
    ParamSmoother smoother;
    ResFiltPreset initPreset{params}, defaultPreset{params};
    std::array<ResFiltPreset, NumSlots> slots{initPreset, initPreset, initPreset};
    ResFiltSettings settings;
    StepSync stepSync;

    // The current preset holds the true patterns. The engine plays a copy, which it gets through here.
    Mailbox<LfoRhythmic2Steps> stepMail;
};

} // namespace Quarnel
