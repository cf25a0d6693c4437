#include "plugin/HostProcessor.h"

namespace Quarnel {

using Listener = juce::AudioProcessorListener;

void HostProcessor::setBusLayout(const BusLayout& layout) {
    if (layout != busLayout)
        setPlayConfiguration(layout.getTotalNumBusChannels(BusDirection::Input, true),
                             layout.getTotalNumBusChannels(BusDirection::Output, true), getSampleRate(), getBlockSize(),
                             layout);
}

void HostProcessor::setPlayConfiguration(int inputs, int outputs, double sampleRate, int samplesPerBlock,
                                         const BusLayout& layout) {
    setRateAndBufferSizeDetails(sampleRate, samplesPerBlock);
    if (inputs == numInputs && outputs == numOutputs && layout == busLayout)
        return;
    numInputs = inputs;
    numOutputs = outputs;
    busLayout = layout;
    numChannelsChanged();
}

void HostProcessor::setPlayConfiguration(int inputs, int outputs, double sampleRate, int samplesPerBlock) {
    setPlayConfiguration(inputs, outputs, sampleRate, samplesPerBlock, busLayout);
}

bool HostProcessor::isInputChannelStereoPair(int channel) const {
    return busLayout.isChannelInStereoBus(channel, BusDirection::Input);
}

bool HostProcessor::isOutputChannelStereoPair(int channel) const {
    return busLayout.isChannelInStereoBus(channel, BusDirection::Output);
}

void HostProcessor::setSpeakerArrangement(const juce::String& inputs, const juce::String& outputs) {
    inputSpeakers = inputs;
    outputSpeakers = outputs;
}

void HostProcessor::setNonRealtime(bool offline) noexcept {
    if (offline == isNonRealtime())
        return;
    AudioProcessor::setNonRealtime(offline);
    nonRealtimeChanged();
}

void HostProcessor::setReportedLatency(int samples) {
    if (latency.Exchange(samples) != samples)
        sendLatencyChangeMessageToListeners();
}

juce::String HostProcessor::getParameterName(int index, int maximumLength) {
    return getParameterName(index).substring(0, maximumLength);
}

juce::String HostProcessor::getParameterText(int index, int maximumLength) {
    return getParameterText(index).substring(0, maximumLength);
}

void HostProcessor::addListener(Listener* listener) {
    removeListener(listener);
    hostListeners.push_back(listener);
    AudioProcessor::addListener(listener);
}

void HostProcessor::removeListener(Listener* listener) {
    std::erase(hostListeners, listener);
    AudioProcessor::removeListener(listener);
}

// From last to first, so that a listener may remove itself.
template <class Message, class... Arguments>
void HostProcessor::tellListeners(Message message, const Arguments&... arguments) {
    for (std::size_t i = hostListeners.size(); i-- > 0;)
        if (i < hostListeners.size())
            (hostListeners[i]->*message)(this, arguments...);
}

void HostProcessor::sendLatencyChangeMessageToListeners() {
    tellListeners(&Listener::audioProcessorChanged, ChangeDetails().withLatencyChanged(true));
}

void HostProcessor::sendParameterChangeToHost(int index, float value) {
    if (isHostParameter(index))
        tellListeners(&Listener::audioProcessorParameterChanged, index, value);
}

void HostProcessor::setParameterAndTellHost(int index, float value) {
    setParameter(index, value);
    sendParameterChangeToHost(index, value);
}

void HostProcessor::beginHostGesture(int index) {
    if (isHostParameter(index))
        tellListeners(&Listener::audioProcessorParameterChangeGestureBegin, index);
}

void HostProcessor::endHostGesture(int index) {
    if (isHostParameter(index))
        tellListeners(&Listener::audioProcessorParameterChangeGestureEnd, index);
}

} // namespace Quarnel
