/*
 * Drives one HostProcessor through the calls of an AAX host. Initialise picks the bus layout for
 * the host's stems and stores the controller, on which the audio path, the listener calls and the
 * view depend. Audio arrives in RunAlgorithm, which finds the instance in its private data;
 * Process then connects the side chain, queues MIDI, prepares for longer blocks and lets runner
 * play the block. Parameters travel under text identifiers, either BypassId or a decimal index,
 * and the processor's own changes go back to the host through the listener methods.
 */
#include "plugin/aax/JuceAAXWrapper.h"

#include "plugin/OutsideText.h"
#include "plugin/aax/Description.h"
#include "plugin/wrapper/HostValues.h"

#include <algorithm>
#include <charconv>

namespace Quarnel {

using namespace Aax;
using enum BusDirection;

namespace {

// A parameter's identifier, made without the heap.
class Id {
public:
    explicit Id(int index) : end(std::to_chars(digits, std::end(digits), index).ptr) {}
    operator std::string_view() const { return {digits, end}; }

private:
    // Room for the 11 characters of -2147483648. No closing zero is written; the view carries the
    // length and is valid only as long as this object.
    char digits[12];
    char* end;
};

// -1, which no parameter has, for what is not a number.
int IndexOf(std::string_view id) {
    // Stays -1 when the text is empty or the number overflows, as from_chars then writes nothing.
    // "12" gives 12; "12x" stops before the end and gives -1.
    int index = -1;
    const char* const end = id.data() + id.size();
    return std::from_chars(id.data(), end, index).ptr == end ? index : -1;
}

void Write(Text& destination, const juce::String& text) {
    text.copyToUTF8(destination.data(), destination.size());
}

juce::String SpeakerNames(int numChannels) {
    return numChannels == 1 ? "M" : "L R";
}

} // namespace

EffectParameters* JuceAAXWrapper::Create(std::unique_ptr<HostProcessor> processor) {
    return processor ? new JuceAAXWrapper(std::move(processor)) : nullptr;
}

JuceAAXWrapper::JuceAAXWrapper(std::unique_ptr<HostProcessor> wrapped)
    : processor(std::move(wrapped)), runner(*processor), editor(*processor, [this](EditorWindow::Size size) {
          // Needs the controller, which is null until Initialise; OpenView opens no editor before
          // that.
          return controller->SetViewSize({size.width, size.height});
      }) {
    ++numInstances;
}

JuceAAXWrapper::~JuceAAXWrapper() {
    editor.Close();
    processor->removeListener(this);
    --numInstances;
}

Result JuceAAXWrapper::Initialise(Controller& host) {
    const int inputs = NumChannelsOf(host.GetInputStemFormat()), outputs = NumChannelsOf(host.GetOutputStemFormat());
    auto layouts = OfferedLayouts();
    // Matches main bus widths only: the stem 0x00010002 on both sides asks for 2 in and 2 out, and
    // NoStem counts as 0 channels.
    const auto layout = std::ranges::find_if(layouts, [&](const BusLayout& candidate) {
        return candidate.getBusNumChannels(BusLayout::MainBus, Input) == inputs &&
               candidate.getBusNumChannels(BusLayout::MainBus, Output) == outputs;
    });
    // Nothing has been changed up to here, so a refused call leaves the instance as it was. A
    // second call after a success is refused too.
    if (controller != nullptr || layout == layouts.end() || !IsUsableSampleRate(host.GetSampleRate()))
        return Result::InvalidArgument;

    controller = &host;
    layout->setBusEnabled(true, BusLayout::MainBus, Input);
    layout->setAllBusesEnabled(true, Output);
    processor->setSpeakerArrangement(SpeakerNames(inputs), SpeakerNames(outputs));
    processor->setBusLayout(*layout);
    processor->setPlayHead(this);
    Prepare(bufferSize);
    // Listening starts after the preparation, so a latency set during it sends no call here and is
    // reported by hand below.
    processor->addListener(this);
    host.SetSignalLatency(processor->getReportedLatency());
    return Result::Success;
}

// This also runs on the audio thread, where the processor must not resize its buffers for shorter blocks. A block no
// longer than it is prepared for is played as it comes: preparing again would set the engine's ramps and circuits back
// in mid-sound.
void JuceAAXWrapper::Prepare(int samplesPerBlock) {
    bufferSize = samplesPerBlock;
    processor->setRateAndBufferSizeDetails(controller->GetSampleRate(), bufferSize);
    // The first call prepares for 1024. A block of 512 then returns here, one of 2048 prepares
    // again, and a later 1024 returns, because preparedSize never shrinks.
    if (bufferSize <= preparedSize)
        return;
    preparedSize = std::max(bufferSize, InitialBufferSize);
    processor->prepareToPlay(processor->getSampleRate(), preparedSize);
}

void JuceAAXWrapper::RunAlgorithm(std::span<const Context* const> instances) {
    for (const Context* const context : instances)
        static_cast<JuceAAXWrapper*>(context->privateData->instance)->Process(*context);
}

void JuceAAXWrapper::Process(const Context& context) {
    // Before Initialise or for an empty block the outputs are left alone. A length of at least 1
    // also keeps the bounds of the clamp in QueueMidi in order.
    const int length = *context.bufferLength;
    if (controller == nullptr || length <= 0)
        return;

    // Comes first, since it can change the bus layout that the channel mapping below reads. With a
    // stereo main bus, inputs 0 and 1 are the host's channels 0 and 1, and input 2 is the host's
    // channel sideChain.
    const int sideChain = ConnectSideChain(context);
    const int numMain = processor->getBusLayout().getBusNumChannels(BusLayout::MainBus, Input);
    std::array<const float*, BusLayout::MaxInputChannels> inputs{};
    for (int channel = 0; channel < processor->getInputChannelCount(); ++channel)
        inputs[channel] = context.inputs[channel < numMain ? channel : sideChain];

    if (context.midiInput != nullptr)
        QueueMidi(*context.midiInput, length);
    if (length != bufferSize)
        Prepare(length);

    const std::span outputs(context.outputs, processor->getOutputChannelCount());
    const BlockRunner::Block block{inputs, outputs, length, *context.bypass != 0};
    // The audio thread must not wait, so when another thread holds the lock this block is silent.
    if (const juce::ScopedTryLock lock(processor->getCallbackLock()); lock.isLocked())
        runner.Run(block);
    else
        BlockRunner::Silence(block);
}

// The host connects and disconnects the side chain without notice. Returns its channel.
int JuceAAXWrapper::ConnectSideChain(const Context& context) {
    const int channel = context.sideChainChannel != nullptr ? *context.sideChainChannel : 0;
    BusLayout layout = processor->getBusLayout();
    layout.setBusEnabled(channel > 0, BusLayout::SideChainBus, Input);
    processor->setBusLayout(layout);
    return channel;
}

void JuceAAXWrapper::QueueMidi(const MidiNode& node, int length) {
    // Empty packets are dropped, and times are brought into the block: with a length of 512, 600
    // becomes 511 and -3 becomes 0.
    for (const MidiPacket& packet : node)
        if (packet.length > 0)
            runner.AddMidi(std::clamp(packet.time, 0, length - 1), packet.bytes);
}

juce::Optional<JuceAAXWrapper::PositionInfo> JuceAAXWrapper::getPosition() const {
    const auto state = controller->GetTransport();
    if (!state)
        return {};
    PositionInfo position;
    position.setIsPlaying(state->playing);
    position.setBpm(state->tempo);
    // The host's position is moved on by the runner's offset within the block: 4.0 and an offset
    // of 0.25 give 4.25.
    position.setPpqPosition(state->ppqPosition + runner.GetBeatsIntoBlock(state->tempo));
    position.setTimeSignature(TimeSignature{state->numerator, state->denominator});
    return position;
}

// The host's bypass comes first, then the processor's parameters.
Result JuceAAXWrapper::GetParameterInfo(int position, ParameterInfo& info) {
    if (!juce::isPositiveAndBelow(position, GetNumParameters()))
        return Result::UnknownParameter;
    if (position == 0) {
        info = {{}, {"Master Bypass"}, 0, 2, true, true};
        Write(info.id, ReadOutsideText(BypassId));
        return Result::Success;
    }
    // Position 5 is the processor's parameter 4, whose identifier is "4".
    const int index = position - 1;
    Write(info.id, juce::String(index));
    Write(info.name, processor->getParameterName(index));
    info.defaultValue = processor->getParameterDefaultValue(index);
    info.numSteps = processor->getParameterNumSteps(index);
    info.isSwitch = processor->isParameterSwitch(index);
    info.isAutomatable = processor->isParameterAutomatable(index);
    return Result::Success;
}

Result JuceAAXWrapper::GetParameterValue(std::string_view id, double& value) {
    if (id == BypassId)
        value = bypassParameter;
    else if (juce::isPositiveAndBelow(IndexOf(id), processor->getNumParameters()))
        value = processor->getParameter(IndexOf(id));
    else
        return Result::UnknownParameter;
    return Result::Success;
}

Result JuceAAXWrapper::SetParameterValue(std::string_view id, double value) {
    if (id == BypassId) {
        bypassParameter = value >= 0.5;
        // Process takes the bypass from the Context, not from bypassParameter, so the host must
        // put the new value there.
        if (controller != nullptr)
            controller->PostPacket(Field::Bypass, bypassParameter);
    } else if (juce::isPositiveAndBelow(IndexOf(id), processor->getNumParameters())) {
        SetParameterFromHost(*processor, IndexOf(id), value);
    } else {
        return Result::UnknownParameter;
    }
    return Result::Success;
}

Result JuceAAXWrapper::GetParameterValueFromString(std::string_view id, double& value, std::string_view text) {
    // The first character decides: "Off" or "0" is off, "Bypassed" or "1" is on, and empty text is
    // off.
    constexpr std::string_view InitialsOfOff = "0NOno";
    if (id == BypassId)
        value = !text.empty() && InitialsOfOff.find(text.front()) == std::string_view::npos;
    else
        value = processor->getParameterValueForText(IndexOf(id), ReadOutsideText(text));
    return Result::Success;
}

Result JuceAAXWrapper::GetParameterStringFromValue(std::string_view id, double value, Text& text, int maximumLength) {
    if (id == BypassId)
        Write(text, value == 0 ? "Off" : maximumLength >= 8 ? "Bypassed" : "Byp");
    else
        Write(text,
              processor->getParameterTextForValue(IndexOf(id), ToNormalisedRange(value)).substring(0, maximumLength));
    return Result::Success;
}

std::span<const std::byte> JuceAAXWrapper::GetChunk() {
    chunk.reset();
    processor->getStateInformation(chunk);
    return {static_cast<const std::byte*>(chunk.getData()), chunk.getSize()};
}

// An AAX host keeps its own copy of each value, and does not ask again by itself.
void JuceAAXWrapper::SetChunk(std::span<const std::byte> data) {
    processor->setStateInformation(data.data(), static_cast<int>(data.size()));
    editor.ForgetSize();
    // Before Initialise there is no host to tell, and the loop ends at once.
    for (int index = 0; controller != nullptr && index < processor->getNumParameters(); ++index)
        controller->PostParameterValue(Id(index), processor->getParameter(index));
}

ViewSize JuceAAXWrapper::GetViewSize() {
    const auto [width, height] = editor.GetSize();
    return {width, height};
}

Result JuceAAXWrapper::OpenView(void* hostWindow) {
    return controller != nullptr && editor.Open(hostWindow) ? Result::Success : Result::Failure;
}

// None of the listener methods tests controller, because they are registered only once Initialise
// has set it.
void JuceAAXWrapper::audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value) {
    controller->PostParameterValue(Id(index), value);
}

void JuceAAXWrapper::audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) {
    controller->TouchParameter(Id(index));
}

void JuceAAXWrapper::audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) {
    controller->ReleaseParameter(Id(index));
}

void JuceAAXWrapper::audioProcessorLatencyChanged(juce::AudioProcessor*) {
    // Counted as well, so that a host watching GetNumberOfChanges saves or reads the plug-in
    // again.
    ++numChanges;
    controller->SetSignalLatency(processor->getReportedLatency());
}

} // namespace Quarnel
