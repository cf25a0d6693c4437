#pragma once

#include "params/arrays/Relaxed.h"
#include "plugin/BusLayout.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

namespace Quarnel {

// What a host wrapper hears from its processor, on whichever thread made the change.
class HostListener : public juce::AudioProcessorListener {
public:
    virtual void audioProcessorLatencyChanged(juce::AudioProcessor*) {}
    // From updateHostDisplay: the host should read the parameters and the program name again.
    virtual void audioProcessorDisplayChanged(juce::AudioProcessor*) {}

    void audioProcessorParameterChanged(juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged(juce::AudioProcessor* processor, const ChangeDetails& details) override {
        if (details.programChanged || details.parameterInfoChanged)
            audioProcessorDisplayChanged(processor);
        else if (details.latencyChanged)
            audioProcessorLatencyChanged(processor);
    }
};

// JUCE's processor as our host wrappers need it: with bus layouts, host bypass, and parameters known by index.
//
// JUCE's own channel counts, latency and notifications allocate, lock or are unsafe to share between threads. This
// class keeps its own, which the audio thread may use, under names of their own, so that no call reaches JUCE's by
// the static type it is made through.
class HostProcessor : public juce::AudioProcessor {
public:
    // Buses. A new processor has none. They change between blocks only.
    const BusLayout& getBusLayout() const { return busLayout; }
    void setBusLayout(const BusLayout& layout);
    void setPlayConfiguration(int inputs, int outputs, double sampleRate, int samplesPerBlock, const BusLayout& layout);
    void setPlayConfiguration(int inputs, int outputs, double sampleRate, int samplesPerBlock);
    int getInputChannelCount() const { return numInputs; }
    int getOutputChannelCount() const { return numOutputs; }
    bool isInputChannelStereoPair(int channel) const override;
    bool isOutputChannelStereoPair(int channel) const override;
    const juce::String getInputChannelName(int) const override { return {}; }
    const juce::String getOutputChannelName(int) const override { return {}; }

    // The speakers of the host's arrangement, such as "L R".
    void setSpeakerArrangement(const juce::String& inputs, const juce::String& outputs);
    juce::String getInputSpeakerArrangement() const { return inputSpeakers; }
    juce::String getOutputSpeakerArrangement() const { return outputSpeakers; }

    // While the host bypasses the processor, processBlock only delays the input by the latency.
    bool isHostBypassed() const { return hostBypassed; }
    void setHostBypassed(bool bypassed) { hostBypassed = bypassed; }
    using AudioProcessor::processBlockBypassed;
    void processBlockBypassed(juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}

    void setNonRealtime(bool offline) noexcept override;
    virtual void nonRealtimeChanged() {}

    int getReportedLatency() const { return latency; }
    // Tells the listeners if this is a change.
    void setReportedLatency(int samples);

    // Parameters, in normalised values. The defaults are the answers for an unknown index.
    int getNumParameters() override { return 0; }
    float getParameter(int) override { return 0; }
    void setParameter(int, float) override {}
    float getParameterDefaultValue(int) override { return 0; }
    const juce::String getParameterName(int) override { return {}; }
    juce::String getParameterName(int index, int maximumLength) override;
    const juce::String getParameterText(int) override { return {}; }
    juce::String getParameterText(int index, int maximumLength) override;
    juce::String getParameterLabel(int) const override { return {}; }
    int getParameterNumSteps(int) override { return 0; }
    bool isParameterAutomatable(int) const override { return true; }
    bool isMetaParameter(int) const override { return false; }
    virtual bool isParameterSwitch(int) { return false; }
    virtual juce::String getParameterTextForValue(int, float value) { return juce::String(value); }
    virtual float getParameterValueForText(int, const juce::String& text) { return text.getFloatValue(); }
    virtual int getParameterNumMembers(int) { return 0; }
    virtual juce::Array<int> getParameterMembers(int) { return {}; }

    // Listeners come and go only while no other thread uses the processor, so telling them takes no lock.
    void addListener(juce::AudioProcessorListener* listener) override;
    void removeListener(juce::AudioProcessorListener* listener) override;
    void sendLatencyChangeMessageToListeners();

    // The host hears nothing of an index at or above getNumParameters.
    void sendParameterChangeToHost(int index, float value);
    void setParameterAndTellHost(int index, float value);
    void beginHostGesture(int index);
    void endHostGesture(int index);

private:
    template <class Message, class... Arguments>
    void tellListeners(Message message, const Arguments&... arguments);
    bool isHostParameter(int index) { return juce::isPositiveAndBelow(index, getNumParameters()); }

    BusLayout busLayout;
    Relaxed<int> numInputs, numOutputs, latency;
    Relaxed<bool> hostBypassed;
    juce::String inputSpeakers, outputSpeakers;
    std::vector<juce::AudioProcessorListener*> hostListeners;
};

// Makes the processor of one plug-in instance, or null when memory runs out. The host wrappers call it.
std::unique_ptr<HostProcessor> createPluginFilter();

} // namespace Quarnel
