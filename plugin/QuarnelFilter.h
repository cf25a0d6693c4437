#pragma once

#include "dsp/engine/Oversampler.h"
#include "params/ParamGroup.h"
#include "params/arrays/Relaxed.h"
#include "plugin/BypassFade.h"
#include "plugin/DataFolders.h"
#include "plugin/HostProcessor.h"
#include "plugin/Identity.h"
#include "plugin/ParamQueues.h"
#include "plugin/QuarnelSettings.h"
#include "plugin/Transport.h"
#include "plugin/presets/QuarnelPreset.h"

#include <array>
#include <atomic>
#include <memory>

namespace Quarnel {

// All that a filter plug-in needs apart from its engine: the parameter table, oversampling, presets, files and state.
// The definitions are spread over the files QuarnelFilter*.cpp, a duty to each.
//
// Threads. Only the audio thread touches the oversampler and the engine, and prepareToPlay, which never overlaps a
// block. Parameters may be set and read on any thread, the audio thread included, without a lock. Everything else that
// is public is for any thread but the audio thread, also while audio runs. Work on whole presets takes turns under two
// locks, which the audio thread never takes and under which the host is never called.
class QuarnelFilter : public HostProcessor, private ParamListener {
public:
    // The program slots: the two that the user compares, and the values last applied.
    enum Slot { SlotA, SlotB, LiveCopy, NumSlots };

    const juce::String getName() const override { return Identity::Name; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    double getTailLengthSeconds() const override { return 0; }
    const juce::String getInputChannelName(int index) const override { return juce::String(juce::int64{index} + 1); }
    const juce::String getOutputChannelName(int index) const override { return getInputChannelName(index); }

    // Playback. A reset takes effect before the next block. Until the host prepares it, the processor plays as if
    // prepared for these, so that a host that processes first hears the latency that it is told of.
    static constexpr double UnpreparedRate = 44100;
    static constexpr int UnpreparedBlockSize = 512;
    void prepareToPlay(double sampleRate, int estimatedSamplesPerBlock) override;
    void releaseResources() override { reset(); }
    void reset() override { resetRequested = true; }
    using HostProcessor::processBlockBypassed;
    void processBlockBypassed(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void SetPower(bool on) { power = on; }

    // The latency changes at once, and the factor with the next block. Both together, the host hears only of the
    // latency that they give.
    void SetRealtimeOversampling(int exponent);
    void SetRenderOversampling(int exponent);
    void SetOversampling(int realtimeExponent, int renderExponent);
    void UpdateLatency();
    double GetPreparedRate() const { return preparedRate; }

    // Parameters. These answer for the macros too, although the host is not told of them.
    virtual int GetNumParams() const = 0;
    virtual int GetHostParameterIndex(int index) const { return index; }
    const Param& GetParam(int index) const { return *params[index]; }
    EditorParamSetter& GetEditorQueue() { return editorQueue; }

    using HostProcessor::getParameterName;
    using HostProcessor::getParameterText;
    float getParameter(int index) override;
    void setParameter(int index, float value) override;
    float getParameterDefaultValue(int index) override;
    const juce::String getParameterName(int index) override;
    const juce::String getParameterText(int index) override;
    juce::String getParameterTextForValue(int index, float value) override;
    float getParameterValueForText(int index, const juce::String& text) override;
    int getParameterNumSteps(int index) override;
    bool isParameterSwitch(int index) override;
    int getParameterNumMembers(int index) override;
    juce::Array<int> getParameterMembers(int index) override;

    // To the host, the current preset is the only program.
    int getNumPrograms() override { return numPrograms; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return GetCurrentPreset().GetName(); }
    void changeProgramName(int, const juce::String& name) override { GetCurrentPreset().SetName(name); }

    // Presets. Every document is read over the init preset. The current one is the compare slot that the settings
    // select.
    virtual QuarnelPreset& GetProgramSlot(int slot) = 0;
    virtual QuarnelPreset& GetInitPreset() = 0;
    virtual QuarnelPreset& GetDefaultPreset() = 0;
    virtual QuarnelPreset& GetCurrentPreset() = 0;
    virtual QuarnelPreset& GetOtherPreset() = 0;
    virtual QuarnelSettings& GetSettings() = 0;

    // Makes the parameters take the current preset. A restore sets even those that are locked against presets.
    void ApplyCurrentPreset(bool restore);
    // How many times a preset or a restored state has been sent to the parameters. A copy of the current preset that
    // was taken at one count is still that preset only while the count stays.
    int CountPresetsSent() const { return presetsSent; }
    void SwitchCompareSlot();
    void CopyPreset(const QuarnelPreset& from, QuarnelPreset& to);

    std::unique_ptr<juce::XmlElement> CreatePresetXml(const QuarnelPreset& preset);
    // A document that is null or refused gives false and leaves the target as it was.
    bool LoadPresetXml(std::unique_ptr<juce::XmlElement> document, QuarnelPreset& target);

    // The state is both compare slots and the settings of the instance. A refused chunk changes none of it.
    void getStateInformation(juce::MemoryBlock& chunk) override;
    void setStateInformation(const void* data, int size) override;

    // Files.
    const juce::File& GetPresetsFolder() const { return folders.presets; }
    const juce::File& GetDefaultPresetFile() const { return folders.defaultPreset; }
    bool LoadSettingsFile(QuarnelSettings& settings) const;
    bool SaveSettingsFile(const QuarnelSettings& settings) const;

    // The preset file last used, or else the presets folder. Setting it also notes it in the settings file.
    juce::File GetPresetLocation() const { return presetLocation.Get(); }
    void SetPresetLocation(const juce::File& location);

protected:
    // One sub-block as the engine sees it. A mono signal is given as both channels.
    struct EngineInput {
        float *mainLeft, *mainRight, *sideLeft, *sideRight;
        float sideChainFlag; // 0 when the main input stands in for a side chain that is needed but missing
    };

    QuarnelFilter();

    // The subclass calls this from its constructor, once the parameter table is built.
    virtual void Initialise();
    void ParamChanged(int index, float value, bool notify) override;
    // Under the apply lock.
    virtual void SendCurrentPreset(bool restore);

    // For the audio thread.
    virtual void UpdateOversampling();
    virtual void ResetNow();
    void ResetIfRequested();
    bool CanProcess(const juce::AudioBuffer<float>& buffer) const;
    bool IsDry() const { return !power || isHostBypassed() || inBypassedBlock; }
    // Whether the block takes the dry way, which it does once the engine has faded out.
    bool TakesDryPath();
    void ProcessDry(juce::AudioBuffer<float>& buffer, bool sideChainNeeded);
    void CheckInput(juce::AudioBuffer<float>& buffer, int numInputChannels);
    void CheckOutput(juce::AudioBuffer<float>& buffer, int numInputChannels, int numOutputChannels);
    EngineInput UpsampleInput(juce::AudioBuffer<float>& buffer, int count, int offset, bool sideChainNeeded, bool dry);
    void DownsampleOutput(juce::AudioBuffer<float>& buffer, int count, int offset, bool dry);

    const DataFolders folders;
    juce::CriticalSection presetLock;
    // Sending a preset to the parameters takes turns under this, and a restore holds it from reading to sending, so
    // that the values of two never mix. It is taken before presetLock, and the host is not called under it.
    juce::CriticalSection applyLock;
    Transport transport;
    ParamGroup params;
    Oversampler oversampler;
    ParamSmootherSetter smoothedQueue;
    FilterParamSetter blockQueue;
    EditorParamSetter editorQueue;

private:
    bool InitDataFolders();
    bool IsSettingsFileUnreadable() const;
    bool KeepUnreadableSettingsAside() const;
    void InitPresets();
    void InitSettings();
    void LoadStartUpPresets();
    bool LoadStartUpPreset(const juce::File& file, QuarnelPreset& target);

    std::unique_ptr<QuarnelPreset> ReadPreset(const juce::XmlElement* element);
    void SaveStateXml(juce::MemoryBlock& chunk);
    bool RestoreStateXml(const void* data, int size);
    void ClearSlotChanges();

    bool IsParam(int index) const { return juce::isPositiveAndBelow(index, params.GetSize()); }
    int CountMainChannels(const juce::AudioBuffer<float>& buffer) const;
    int CountSideChainChannels(const juce::AudioBuffer<float>& buffer) const;
    void BlendWithDry(juce::AudioBuffer<float>& buffer, int count, int offset);
    void FollowCarriedSignals(int numMain, int total);

    int numPrograms = 1;
    Relaxed<int> presetsSent = 0; // under applyLock
    SharedText presetLocation;
    Relaxed<double> preparedRate = 1;
    int subBlockSize = 0; // in host samples
    Relaxed<bool> power = true;
    bool inBypassedBlock = false;
    BypassFade bypassFade; // audio thread
    // What each channel of the oversampler carried in the last sub-block: main left and right 0 and 1, side chain left
    // and right 2 and 3, nothing -1. Audio thread.
    std::array<int, BusLayout::MaxInputChannels> carried{-1, -1, -1, -1};
    std::atomic<bool> resetRequested = false;
};

} // namespace Quarnel
