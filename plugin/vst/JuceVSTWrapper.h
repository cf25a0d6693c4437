#pragma once

#include "plugin/HostProcessor.h"
#include "plugin/vst/Host.h"
#include "plugin/vst/Transport.h"
#include "plugin/wrapper/BlockRunner.h"
#include "plugin/wrapper/EditorWindow.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace Quarnel {

// One processor as a VST 2.4 effect. The host may call it on any thread.
//
// Whatever changes how blocks are processed holds the processor's callback lock. The audio thread only ever tries that
// lock, and gives silence for a block that comes while the host is changing something.
class JuceVSTWrapper final : private HostListener {
public:
    // The effect owns itself until the host closes it.
    static Vst::Effect* Create(Vst::HostCallback host, juce::PluginHostType hostType,
                               std::unique_ptr<HostProcessor> processor);

private:
    class Reconfiguring;

    JuceVSTWrapper(Vst::HostCallback hostCallback, juce::PluginHostType hostType,
                   std::unique_ptr<HostProcessor> wrapped);
    ~JuceVSTWrapper() override;

    static JuceVSTWrapper& Of(Vst::Effect* effect) { return *static_cast<JuceVSTWrapper*>(effect->plugInData); }
    void DescribeEffect();
    std::intptr_t Dispatch(const Vst::Request& request);

    void SetSampleRate(double rate);
    void SetBlockSize(std::intptr_t size);
    void Resume();
    void Prepare();
    void Suspend();
    bool setBypass(bool on);
    bool setSpeakerArrangement(const Vst::SpeakerArrangement* input, const Vst::SpeakerArrangement* output);
    bool GetSpeakerArrangement(Vst::SpeakerArrangement** input, Vst::SpeakerArrangement** output);
    bool SetChannelCounts(std::intptr_t inputs, std::intptr_t outputs);

    bool QueueEvents(const Vst::Events<>* events);
    void Process(float** inputs, float** outputs, int numSamples, bool addToOutputs);
    void StartProcessing();
    bool IsHostOffline() const { return host.Call(Vst::HostOpcode::GetProcessLevel) == Vst::OfflineProcessLevel; }

    std::intptr_t GetChunk(void** data, bool programOnly);
    bool SetChunk(const void* data, std::intptr_t size, bool programOnly);
    bool GetEditorRect(Vst::Rect** rect);

    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value) override;
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) override;
    void audioProcessorDisplayChanged(juce::AudioProcessor*) override;
    void audioProcessorLatencyChanged(juce::AudioProcessor*) override;
    void TellHostLatency();

    Vst::Effect effect{};
    const Vst::Host host;
    const bool hostTakesLatencyWhileRunning;
    const std::unique_ptr<HostProcessor> processor;
    BlockRunner runner;
    Vst::Transport transport;

    // Under the callback lock.
    double sampleRate = 0; // 0 until the host names it.
    bool resumed = false;
    Vst::SpeakerArrangement inputSpeakers{}, outputSpeakers{};

    Relaxed<int> numHostInputs, numHostOutputs; // The channels that the host passes with each block.
    Relaxed<int> blockSize;                     // 0 until the host names it.
    Relaxed<bool> bypassed;
    std::atomic<bool> firstProcess = true, latencyPending = false;
    std::atomic<int> numReconfiguring = 0;

    // The host reads these after the call that filled them has returned.
    std::mutex answersMutex;
    juce::MemoryBlock chunk;
    Vst::Rect editorRect{};

    EditorWindow editor;
};

} // namespace Quarnel
