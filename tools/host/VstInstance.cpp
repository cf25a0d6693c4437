/*
 * Plays the host's side of the VST interface for one effect. Calls to the plug-in go through
 * Dispatch, apart from the audio, which has its own function pointer; calls from the plug-in
 * arrive in the static Answer, which finds its instance through the effect's hostData. The time
 * structure is shared by both directions: Resume and Process update it, and the plug-in reads it
 * through a pointer.
 */
#include "tools/host/VstInstance.h"

#include <algorithm>

namespace Quarnel::Hosting {

using namespace Vst;

VstInstance::VstInstance(Library& library, const std::string& entryPoint)
    : VstInstance(library.Find<EntryPoint>(entryPoint)) {}

VstInstance::VstInstance(const std::function<Effect*(HostCallback)>& create) : effect(create(Answer)) {
    if (effect == nullptr || effect->magic != Effect::Magic)
        throw std::runtime_error("the library made no effect");
    time.tempo = 120;
    time.numerator = time.denominator = 4;
    time.flags = TimeInfo::PpqPositionValid | TimeInfo::TempoValid | TimeInfo::TimeSignatureValid;
    // This must precede Open, so that calls the plug-in makes while it opens find this instance
    // and a valid time.
    effect->hostData = this;
    Dispatch(Opcode::Open);
}

VstInstance::~VstInstance() {
    Dispatch(Opcode::Close);
}

// While the effect is being created there is no instance to ask yet, so only the version is
// answered. Later the hook comes first, and an empty optional from it falls through to the
// standard answers.
std::intptr_t VstInstance::Answer(Effect* effect, HostOpcode opcode, std::int32_t index, std::intptr_t value, void*,
                                  float number) {
    auto* const self = effect != nullptr ? static_cast<VstInstance*>(effect->hostData) : nullptr;
    if (self == nullptr)
        return opcode == HostOpcode::GetVersion ? InterfaceVersion : 0;
    if (self->onHostCall)
        if (const auto answer = self->onHostCall({opcode, index, value, number}))
            return *answer;
    switch (opcode) {
        case HostOpcode::GetVersion: return InterfaceVersion;
        // The plug-in gets the address of the member itself, so it sees later changes without a
        // copy.
        case HostOpcode::GetTime: return reinterpret_cast<std::intptr_t>(&self->time);
        case HostOpcode::GetProcessLevel: return self->processLevel;
        default: return 0;
    }
}

std::intptr_t VstInstance::Dispatch(Opcode opcode, std::int32_t index, std::intptr_t value, void* pointer,
                                    float number) {
    return effect->dispatch(effect, opcode, index, value, pointer, number);
}

std::string VstInstance::GetText(Opcode opcode, std::int32_t index) {
    // The zeroed buffer yields an empty string if the plug-in writes nothing.
    char text[256]{};
    Dispatch(opcode, index, 0, text);
    return text;
}

bool VstInstance::SetChannels(int inputs, int outputs) {
    const auto arrangement = [](int count) {
        const auto type = count == 1 ? Arrangement::Mono : count == 2 ? Arrangement::Stereo : Arrangement::UserDefined;
        return SpeakerArrangement{type, count, {}};
    };
    auto input = arrangement(inputs), output = arrangement(outputs);
    // The input arrangement travels as an integer and the output one as a pointer. Both are locals
    // and live only until the call returns.
    return Dispatch(Opcode::SetSpeakerArrangement, 0, reinterpret_cast<std::intptr_t>(&input), &output) != 0;
}

// The rate and block size change only while the effect is suspended. The rate also goes into the
// time structure, as Process divides by it.
void VstInstance::Resume(double sampleRate, int blockSize) {
    time.sampleRate = sampleRate;
    Dispatch(Opcode::SetResumed, 0, 0);
    Dispatch(Opcode::SetSampleRate, 0, 0, nullptr, static_cast<float>(sampleRate));
    Dispatch(Opcode::SetBlockSize, 0, blockSize);
    Dispatch(Opcode::SetResumed, 0, 1);
}

// Asks the plug-in for one name after another. The match is exact, and the first of several equal
// names wins.
int VstInstance::FindParameter(const std::string& name) {
    for (int index = 0; index < effect->numParameters; ++index)
        if (GetText(Opcode::GetParameterName, index) == name)
            return index;
    throw std::runtime_error("there is no parameter \"" + name + '"');
}

// The text is taken by value because the call needs a pointer to writable characters.
void VstInstance::SetParameterText(const std::string& name, std::string text) {
    Dispatch(Opcode::SetParameterText, FindParameter(name), 0, text.data());
}

juce::MemoryBlock VstInstance::GetChunk() {
    void* data = nullptr;
    const auto size = static_cast<std::size_t>(Dispatch(Opcode::GetChunk, 0, 0, &data));
    // The block copies the bytes, so the result does not depend on how long the plug-in keeps its
    // own.
    return {data, size};
}

void VstInstance::SetChunk(juce::MemoryBlock chunk) {
    Dispatch(Opcode::SetChunk, 0, static_cast<std::intptr_t>(chunk.getSize()), chunk.getData());
}

// Sends each message in a call of its own, so the event can live on the stack. Only the first
// three bytes of a longer message are sent.
void VstInstance::SendMidi(const juce::MidiBuffer& midi) {
    for (const auto message : midi) {
        MidiEvent event{MidiEvent::Type, sizeof event, message.samplePosition, 0, 0, 0, {}, 0, 0, {}};
        std::copy_n(message.data, std::min(message.numBytes, 3), event.bytes);
        Events<> events{1, 0, {&event}};
        Dispatch(Opcode::ProcessEvents, 0, 0, &events);
    }
}

void VstInstance::Process(juce::AudioBuffer<float>& buffer) {
    auto** const channels = const_cast<float**>(buffer.getArrayOfWritePointers());
    // Inputs and outputs are the same pointers, so the result overwrites the input.
    effect->processReplacing(effect, channels, channels, buffer.getNumSamples());
    if ((time.flags & TimeInfo::Playing) != 0) {
        time.samplePosition += buffer.getNumSamples();
        // Derived from the sample position instead of summed up, so rounding errors do not grow.
        // One second at tempo 120 gives 1 * 120 / 60 = 2 quarter notes.
        time.ppqPosition = time.samplePosition / time.sampleRate * time.tempo / 60;
    }
}

} // namespace Quarnel::Hosting
