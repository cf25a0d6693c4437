/*
 * Joins three roles in one object: the effect that the host calls, the listener that hears the
 * processor's changes, and the play head that the processor asks for the position. The last two
 * are private bases, so only the wrapper itself can register them. An instance goes through
 * Create, Initialise, use and Release, and controller is null until Initialise accepts the host.
 */
#pragma once

#include "plugin/HostProcessor.h"
#include "plugin/aax/Interface.h"
#include "plugin/wrapper/BlockRunner.h"
#include "plugin/wrapper/EditorWindow.h"

#include <atomic>
#include <memory>

namespace Quarnel {

// One processor as an AAX effect.
class JuceAAXWrapper final : public Aax::EffectParameters, private HostListener, private juce::AudioPlayHead {
public:
    // The effect owns itself until the host releases it.
    static Aax::EffectParameters* Create(std::unique_ptr<HostProcessor> processor);
    static int GetNumInstances() { return numInstances; }
    static void RunAlgorithm(std::span<const Aax::Context* const> instances);

    Aax::Result Initialise(Aax::Controller& host) override;
    // RunAlgorithm casts this pointer back from void, so it must be stored as a JuceAAXWrapper and
    // not as one of its bases, whose address may differ.
    void ResetFieldData(Aax::PrivateData& data) override { data.instance = this; }
    void SetOffline(bool offline) override { processor->setNonRealtime(offline); }
    void Release() override { delete this; }

    // One more than the processor has, for the master bypass at position 0.
    int GetNumParameters() override { return processor->getNumParameters() + 1; }
    Aax::Result GetParameterInfo(int position, Aax::ParameterInfo& info) override;
    Aax::Result GetParameterValue(std::string_view id, double& value) override;
    Aax::Result SetParameterValue(std::string_view id, double value) override;
    Aax::Result GetParameterValueFromString(std::string_view id, double& value, std::string_view text) override;
    Aax::Result GetParameterStringFromValue(std::string_view id, double value, Aax::Text& text,
                                            int maximumLength) override;

    std::span<const std::byte> GetChunk() override;
    void SetChunk(std::span<const std::byte> data) override;
    int GetNumberOfChanges() override { return numChanges; }

    Aax::ViewSize GetViewSize() override;
    Aax::Result OpenView(void* hostWindow) override;
    void IdleView() override { editor.Idle(); }
    void CloseView() override { editor.Close(); }

private:
    explicit JuceAAXWrapper(std::unique_ptr<HostProcessor> wrapped);
    // Private, so that an instance ends only through Release.
    ~JuceAAXWrapper() override;

    void Prepare(int samplesPerBlock);
    void Process(const Aax::Context& context);
    int ConnectSideChain(const Aax::Context& context);
    void QueueMidi(const Aax::MidiNode& node, int length);
    juce::Optional<PositionInfo> getPosition() const override;

    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value) override;
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) override;
    void audioProcessorDisplayChanged(juce::AudioProcessor*) override { ++numChanges; }
    void audioProcessorLatencyChanged(juce::AudioProcessor*) override;

    static constexpr int InitialBufferSize = 1024; // Only the first block shows the real size.
    static inline std::atomic<int> numInstances = 0;

    // Declared before runner and editor, which are built on it, so that it is made first and
    // destroyed last.
    const std::unique_ptr<HostProcessor> processor;
    Aax::Controller* controller = nullptr;
    BlockRunner runner;
    // The latest size given to Prepare, which may be shorter than preparedSize.
    int bufferSize = InitialBufferSize;
    int preparedSize = 0; // the longest block that the processor has been prepared for
    Relaxed<bool> bypassParameter;
    // The host looks for a rise in this value, so it only goes up.
    std::atomic<int> numChanges = 0;
    juce::MemoryBlock chunk;
    EditorWindow editor;
};

} // namespace Quarnel
