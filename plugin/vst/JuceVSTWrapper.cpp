/*
 * Presents one HostProcessor to a VST 2.4 host through the function pointers of its Effect.
 * Requests come in through Dispatch and audio through Process, while the listener callbacks at the
 * end carry the processor's own changes back to the host. Rate and block size are stored as the
 * host names them, and take effect in Prepare, at a resume or at the first block of a host that
 * skipped it. Code that changes the processing setup opens a Reconfiguring scope, whose lock
 * Process merely tries. Queued MIDI waits in the runner for the next block.
 */
#include "plugin/vst/JuceVSTWrapper.h"

#include "plugin/vst/Queries.h"
#include "plugin/vst/Speakers.h"
#include "plugin/wrapper/HostValues.h"
#include "plugin/wrapper/Platform.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Quarnel {

using namespace Vst;

namespace {

constexpr double DefaultSampleRate = 44100;
constexpr int DefaultBlockSize = 1024;
constexpr std::int32_t SetChannelCountsRequest = FourCharCode("sAIO");

// These hosts interrupt playback when a plug-in reports another latency.
bool TakesLatencyWhileRunning(juce::PluginHostType type) {
    return !(type.isCubase() || type.isNuendo() || type.isWavelab());
}

// Clamps before it narrows. Where pointers have 64 bits, 2^32 + 1 becomes the highest int, not 1,
// and -5 becomes 0.
int Limit(std::intptr_t value, int highest = std::numeric_limits<int>::max()) {
    return static_cast<int>(std::clamp<std::intptr_t>(value, 0, highest));
}

} // namespace

// Keeps the audio thread out. A host may answer a new latency by suspending and resuming us on the spot, so it hears
// of one only when the processor has finished changing.
class JuceVSTWrapper::Reconfiguring {
public:
    // The audio thread holds the lock already when it prepares for a host that never resumed us.
    enum class Lock { Take, Held };

    explicit Reconfiguring(JuceVSTWrapper& owner, Lock lock = Lock::Take) : wrapper(owner), taken(lock == Lock::Take) {
        // The lock is re-entrant, so scopes may nest on one thread, as when SetSampleRate calls
        // Resume.
        if (taken)
            wrapper.processor->getCallbackLock().enter();
        ++wrapper.numReconfiguring;
    }

    // The count falls before the host is told, or TellHostLatency would hold back the report. In
    // nested scopes the inner one still finds a count above 0, so the outermost reports, after it
    // has given up any lock it took.
    ~Reconfiguring() {
        --wrapper.numReconfiguring;
        if (taken)
            wrapper.processor->getCallbackLock().exit();
        wrapper.TellHostLatency();
    }

private:
    JuceVSTWrapper& wrapper;
    const bool taken;
};

Effect* JuceVSTWrapper::Create(HostCallback host, juce::PluginHostType hostType,
                               std::unique_ptr<HostProcessor> processor) {
    // Nothing here keeps the new object. It lives until Dispatch deletes it on Close.
    return processor ? &(new JuceVSTWrapper(host, hostType, std::move(processor)))->effect : nullptr;
}

JuceVSTWrapper::JuceVSTWrapper(HostCallback hostCallback, juce::PluginHostType hostType,
                               std::unique_ptr<HostProcessor> wrapped)
    : host{hostCallback, &effect}, hostTakesLatencyWhileRunning(TakesLatencyWhileRunning(hostType)),
      processor(std::move(wrapped)), runner(*processor), transport(host, runner),
      editor(*processor, [this](EditorWindow::Size size) {
          return host.Call(HostOpcode::SizeWindow, size.width, size.height) != 0;
      }) {
    // A first arrangement gives the effect its channel counts, which DescribeEffect does not set.
    const SpeakerArrangement input{Arrangement::Quadraphonic, BusLayout::MaxInputChannels, {}};
    const SpeakerArrangement output{Arrangement::Stereo, BusLayout::MaxOutputChannels, {}};
    setSpeakerArrangement(&input, &output);
    DescribeEffect();
    processor->setPlayHead(&transport);
    // We listen only from here on, so that nothing in the setup above calls the host about an
    // effect it has not received yet. DescribeEffect has already read the latency.
    processor->addListener(this);
}

JuceVSTWrapper::~JuceVSTWrapper() {
    editor.Close();
    processor->removeListener(this);
}

void JuceVSTWrapper::DescribeEffect() {
    effect.magic = Effect::Magic;
    effect.uniqueId = Identity::ProductCode;
    effect.version = Identity::VersionCode;
    effect.flags = Effect::CanReplace | Effect::StateIsChunk | (processor->hasEditor() ? Effect::HasEditor : 0);
    effect.numPrograms = processor->getNumPrograms();
    effect.numParameters = processor->getNumParameters();
    effect.initialDelay = processor->getReportedLatency();
    effect.ioRatio = 1;
    // The C callbacks below capture nothing, as function pointers require, and find their wrapper
    // through this field.
    effect.plugInData = this;

    effect.dispatch = [](Effect* e, Opcode opcode, std::int32_t index, std::intptr_t value, void* pointer,
                         float number) {
        return Of(e).Dispatch({opcode, index, value, pointer, number});
    };
    effect.setParameter = [](Effect* e, std::int32_t i, float value) {
        SetParameterFromHost(*Of(e).processor, i, value);
    };
    effect.getParameter = [](Effect* e, std::int32_t i) { return Of(e).processor->getParameter(i); };
    effect.processReplacing = [](Effect* e, float** in, float** out, std::int32_t n) {
        Of(e).Process(in, out, n, false);
    };
    effect.processAdding = [](Effect* e, float** in, float** out, std::int32_t n) { Of(e).Process(in, out, n, true); };
}

// Handles the requests that need the wrapper's own state and leaves the rest to AnswerQuery. A
// bool result reaches the host as 1 or 0.
std::intptr_t JuceVSTWrapper::Dispatch(const Request& request) {
    const auto& [opcode, index, value, pointer, number] = request;
    switch (opcode) {
        // No member may be touched after the delete, so the answer is a constant.
        case Opcode::Close: delete this; return 1;
        case Opcode::SetSampleRate: SetSampleRate(number); return 0;
        case Opcode::SetBlockSize: SetBlockSize(value); return 0;
        case Opcode::SetResumed: value != 0 ? Resume() : Suspend(); return 0;
        case Opcode::SetBypass: return setBypass(value != 0);
        case Opcode::ProcessEvents: return QueueEvents(request.Pointer<Events<>>());
        case Opcode::SetSpeakerArrangement:
            // The input arrangement comes as an address in the integer argument, the output
            // arrangement in the pointer.
            return setSpeakerArrangement(reinterpret_cast<SpeakerArrangement*>(value),
                                         request.Pointer<SpeakerArrangement>());
        case Opcode::GetSpeakerArrangement:
            return GetSpeakerArrangement(reinterpret_cast<SpeakerArrangement**>(value),
                                         request.Pointer<SpeakerArrangement*>());
        case Opcode::GetChunk: return GetChunk(request.Pointer<void*>(), index != 0);
        case Opcode::SetChunk: return SetChunk(pointer, value, index != 0);
        case Opcode::GetEditorRect: return GetEditorRect(request.Pointer<Rect*>());
        case Opcode::OpenEditor: return editor.Open(pointer);
        case Opcode::CloseEditor: editor.Close(); return 0;
        case Opcode::IdleEditor: editor.Idle(); return 0;
        case Opcode::VendorSpecific:
            // Here the pointer argument is itself a number, the count of outputs. Other vendor
            // requests fall through to AnswerQuery.
            if (index == SetChannelCountsRequest)
                return SetChannelCounts(value, reinterpret_cast<std::intptr_t>(pointer));
            [[fallthrough]];
        default: return AnswerQuery(*processor, request);
    }
}

// Not every host suspends us first.
void JuceVSTWrapper::SetSampleRate(double rate) {
    const Reconfiguring scope(*this);
    // The order of the tests matters. An unusable rate is not stored, and a usable one is stored
    // even while suspended, for Prepare to find later. Going from 44100 to 48000 while resumed
    // prepares again, but naming 48000 a second time does nothing.
    if (IsUsableSampleRate(rate) && std::exchange(sampleRate, rate) != rate && resumed)
        Resume();
}

// Blocks of any length are processed, so the new size can wait for the next resume.
void JuceVSTWrapper::SetBlockSize(std::intptr_t size) {
    blockSize = Limit(size);
}

void JuceVSTWrapper::Resume() {
    const Reconfiguring scope(*this);
    // The runner sizes its buffer from the block size that Prepare settles, so it comes second.
    // The lock keeps Process from using that buffer while it is replaced.
    Prepare();
    runner.Prepare(processor->getBlockSize());
}

// The processor allocates nothing for this, so that the audio thread may do it for a host that never resumes us.
void JuceVSTWrapper::Prepare() {
    // What the host has set comes first, then what it answers when asked, then the default. With
    // no block size set and an answer of 0, the size is 1024.
    const double rate = sampleRate > 0 ? sampleRate : static_cast<double>(host.Call(HostOpcode::GetSampleRate));
    const int size = blockSize > 0 ? blockSize.Get() : Limit(host.Call(HostOpcode::GetBlockSize));
    processor->setRateAndBufferSizeDetails(IsUsableSampleRate(rate) ? rate : DefaultSampleRate,
                                           size > 0 ? size : DefaultBlockSize);
    resumed = true;
    // Makes the next block pass through StartProcessing, and until then lets TellHostLatency speak
    // even to hosts that take no new latency while running.
    firstProcess = true;
    processor->setNonRealtime(IsHostOffline());
    processor->prepareToPlay(processor->getSampleRate(), processor->getBlockSize());
    if (processor->acceptsMidi())
        host.Call(HostOpcode::WantMidi, 0, 1);
}

void JuceVSTWrapper::Suspend() {
    const Reconfiguring scope(*this);
    // A second suspend in a row releases nothing, but still drops events queued since the first.
    if (std::exchange(resumed, false))
        processor->releaseResources();
    runner.DropMidi();
}

bool JuceVSTWrapper::setBypass(bool on) {
    // Process hands this flag to the runner with each block, so a change takes effect at the next
    // one.
    bypassed = on;
    processor->setHostBypassed(on);
    return true;
}

// Takes the host's channel counts and speaker types if one of our layouts fits the counts.
// Otherwise the former layout, counts and arrangements stay, and only the processor's speaker
// names are replaced.
bool JuceVSTWrapper::setSpeakerArrangement(const SpeakerArrangement* input, const SpeakerArrangement* output) {
    if (input == nullptr || output == nullptr)
        return false;
    const Reconfiguring scope(*this);
    const int inputs = input->numChannels, outputs = output->numChannels;
    const auto layout = FindLayout(inputs, outputs);
    if (!layout) {
        processor->setSpeakerArrangement({}, {});
        return false;
    }
    // MakeArrangement fills one speaker for each channel, so the counts must have passed
    // FindLayout first.
    inputSpeakers = MakeArrangement(input->type, inputs);
    outputSpeakers = MakeArrangement(output->type, outputs);
    // The host reads the counts in the effect, while Process reads our own, which SetChannelCounts
    // may lower later.
    numHostInputs = effect.numInputs = inputs;
    numHostOutputs = effect.numOutputs = outputs;
    processor->setPlayConfiguration(inputs, outputs, processor->getSampleRate(), processor->getBlockSize(), *layout);
    processor->setSpeakerArrangement(SpeakerNames(input->type), SpeakerNames(output->type));
    return true;
}

// The host receives pointers to our members. They stay ours, and their contents change with the
// next accepted arrangement.
bool JuceVSTWrapper::GetSpeakerArrangement(SpeakerArrangement** input, SpeakerArrangement** output) {
    if (input == nullptr || output == nullptr)
        return false;
    *input = &inputSpeakers;
    *output = &outputSpeakers;
    return true;
}

// The layout stays as it is. Those of its channels that the host now leaves out are silent, and go nowhere.
bool JuceVSTWrapper::SetChannelCounts(std::intptr_t inputs, std::intptr_t outputs) {
    const Reconfiguring scope(*this);
    // The arrangement sets the ceiling. With 2 output speakers, a request for 6 outputs gives 2,
    // and one for -1 gives 0.
    numHostInputs = Limit(inputs, inputSpeakers.numChannels);
    numHostOutputs = Limit(outputs, outputSpeakers.numChannels);
    processor->setPlayConfiguration(numHostInputs, numHostOutputs, processor->getSampleRate(),
                                    processor->getBlockSize());
    return true;
}

bool JuceVSTWrapper::QueueEvents(const Events<>* events) {
    if (events == nullptr)
        return false;
    // The runner copies the bytes of each event, so the host's list need not outlive this call.
    // Null entries and events of other types are passed over.
    const MidiEvent* const* const list = events->events;
    for (int i = 0; i < events->count; ++i)
        if (list[i] != nullptr && list[i]->type == MidiEvent::Type)
            runner.AddMidi(list[i]->position, list[i]->bytes);
    return true;
}

void JuceVSTWrapper::Process(float** inputs, float** outputs, int numSamples, bool addToOutputs) {
    if (numSamples < 0)
        return;
    // Waiting here would stall the audio thread for as long as another thread reconfigures, so a
    // failed try leads to silence below.
    const juce::ScopedTryLock lock(processor->getCallbackLock());
    // A missing list counts as no channels, whatever count was agreed. The runner then feeds
    // silence for inputs and writes no outputs.
    const auto channels = [](float** list, int count) { return std::span(list, list != nullptr ? count : 0); };
    const BlockRunner::Block block{channels(inputs, numHostInputs), channels(outputs, numHostOutputs), numSamples,
                                   bypassed, addToOutputs};
    if (lock.isLocked() && (firstProcess || !resumed))
        StartProcessing();
    // StartProcessing may just have changed the processor, so its suspension is checked
    // afterwards. For a block that is added to the outputs, Silence leaves them as they are.
    if (lock.isLocked() && !processor->isSuspended())
        runner.Run(block);
    else
        BlockRunner::Silence(block);
}

// Some hosts render without saying so, but then not on a thread fit for live audio. Some process without resuming us,
// even after a suspend and a new rate, so that we prepare for what the host last named. The runner keeps the buffers
// that it has: a longer block goes through in pieces.
void JuceVSTWrapper::StartProcessing() {
    if (!resumed) {
        // This scope ends while firstProcess is still true, so a latency that Prepare changed can
        // be told to any host before the flag is cleared.
        const Reconfiguring scope(*this, Reconfiguring::Lock::Held);
        Prepare();
    }
    firstProcess = false;
    // Prepare could ask only the host, perhaps from another thread. This runs on the thread that
    // renders, so the thread itself can be judged too.
    processor->setNonRealtime(IsHostOffline() || Platform::IsBackgroundThread());
}

std::intptr_t JuceVSTWrapper::GetChunk(void** data, bool programOnly) {
    if (data == nullptr)
        return 0;
    // The processor writes its state before the mutex is taken, so that GetEditorRect need not
    // wait for it.
    juce::MemoryBlock state;
    programOnly ? processor->getCurrentProgramStateInformation(state) : processor->getStateInformation(state);

    // An unchanged chunk stays where it is, in case another of the host's threads is still reading it.
    const std::lock_guard lock(answersMutex);
    if (state != chunk)
        chunk.swapWith(state);
    *data = chunk.getData();
    // The chunk remains ours. Its memory lasts until a later call finds a different state, swaps
    // that in and frees the old one on return.
    return static_cast<std::intptr_t>(chunk.getSize());
}

bool JuceVSTWrapper::SetChunk(const void* data, std::intptr_t size, bool programOnly) {
    // One comparison refuses both ends. A size of -1 is limited to 0 and one above the int range
    // to the highest int, so neither equals itself any more. A size of 0 passes.
    if (data == nullptr || size != Limit(size))
        return false;
    programOnly ? processor->setCurrentProgramStateInformation(data, Limit(size))
                : processor->setStateInformation(data, Limit(size));
    editor.ForgetSize();
    return true;
}

bool JuceVSTWrapper::GetEditorRect(Rect** rect) {
    if (rect == nullptr || !processor->hasEditor())
        return false;
    const auto [width, height] = editor.GetSize();
    const std::lock_guard lock(answersMutex);
    // The shared rectangle is written only when the size has changed, as another thread may still
    // be reading it. Height comes before width: 800 by 600 gives {0, 0, 600, 800}.
    if (editorRect.right != width || editorRect.bottom != height)
        editorRect = {0, 0, height, width};
    *rect = &editorRect;
    return true;
}

void JuceVSTWrapper::audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value) {
    host.Call(HostOpcode::Automate, index, 0, value);
}

// Hosts that record automation by touch expect a begin and an end around the changes of one
// gesture.
void JuceVSTWrapper::audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) {
    host.Call(HostOpcode::BeginEdit, index);
}

void JuceVSTWrapper::audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) {
    host.Call(HostOpcode::EndEdit, index);
}

void JuceVSTWrapper::audioProcessorDisplayChanged(juce::AudioProcessor*) {
    host.Call(HostOpcode::UpdateDisplay);
}

void JuceVSTWrapper::audioProcessorLatencyChanged(juce::AudioProcessor*) {
    // The flag is set first, so that a report which cannot be made now is still owed afterwards.
    latencyPending = true;
    TellHostLatency();
}

// What cannot be told now is told at the next resume.
void JuceVSTWrapper::TellHostLatency() {
    // The exchange stands last because it clears the flag. Earlier in the test, it would lose a
    // latency that another condition holds back. It also lets just one of several threads make the
    // report.
    if (numReconfiguring > 0 || !(hostTakesLatencyWhileRunning || firstProcess) || !latencyPending.exchange(false))
        return;
    // The new delay must be in place before IoChanged, which prompts the host to read the effect
    // again.
    std::atomic_ref(effect.initialDelay) = processor->getReportedLatency();
    host.Call(HostOpcode::UpdateDisplay);
    host.Call(HostOpcode::IoChanged);
}

} // namespace Quarnel
