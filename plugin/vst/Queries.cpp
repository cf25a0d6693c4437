/*
 * Answers host requests from the processor and fixed identity values, keeping no state between
 * calls. AnswerQuery chooses by opcode and hands the longer cases to helpers. Numbers go back as
 * the result, while texts and pin descriptions are written to the memory that the request points
 * to. Requests particular to some hosts arrive under one opcode and are told apart by their index
 * in AnswerVendorRequest.
 */
#include "plugin/vst/Queries.h"

#include "plugin/OutsideText.h"
#include "plugin/wrapper/HostValues.h"

#include <string_view>
#include <utility>

namespace Quarnel::Vst {

namespace {

// Requests that particular hosts have added. The last four come as a set, which canDo announces.
enum class VendorRequest : std::uint32_t {
    Greeting = FourCharCode("sHi!"),
    TextToValue = FourCharCode("sS2V"),
    ValueToText = FourCharCode("sV2S"),
    ExtendedValueToText = 7,
    ExtendedIsStepped = 8,
    ExtendedTextToValue = 27,
    ExtendedRange = 0xDEADBEF0,
};

// In answer to canDo, 1 means yes, -1 means no and 0 means that the plug-in does not know. The
// extended requests have a success value of their own.
constexpr std::intptr_t Yes = 1, No = -1, ExtendedYes = 0xBEEF;

// clang-format off
constexpr std::pair<std::string_view, std::intptr_t> Abilities[]{
    {"receiveVstEvents",      Yes},
    {"receiveVstMidiEvent",   Yes},
    {"receiveVstMidiEvents",  Yes},
    {"receiveVstTimeInfo",    Yes},
    {"sendVstEvents",         No},
    {"sendVstMidiEvent",      No},
    {"sendVstMidiEvents",     No},
    {"conformsToWindowRules", Yes},
    {"bypass",                Yes},
    {"hasCockosExtensions",   static_cast<std::intptr_t>(0xBEEF0000)},
};
// clang-format on

std::intptr_t LookUpAbility(const char* ability) {
    // An ability that is not listed gives 0. The null test comes before the comparison, which
    // would read through the pointer.
    for (const auto& [name, answer] : Abilities)
        if (ability != nullptr && name == ability)
            return answer;
    return 0;
}

juce::String ReadText(const Request& request) {
    // A request without a text is dealt with here, so callers need not test the pointer before
    // reading.
    return ReadOutsideText(request.pointer != nullptr ? request.Pointer<const char>() : "");
}

bool WriteText(const Request& request, const juce::String& text) {
    // The limit includes the terminating zero, and a longer text is cut between whole characters.
    // The result says whether there was a buffer to write to.
    if (request.pointer != nullptr)
        text.copyToUTF8(request.Pointer<char>(), TextBytes);
    return request.pointer != nullptr;
}

std::intptr_t AnswerVendorRequest(HostProcessor& processor, const Request& request) {
    // A number that no int can hold becomes -1, which names no parameter. Plain narrowing would
    // turn 2^32 into 0, the first parameter.
    const int parameter = std::in_range<int>(request.value) ? static_cast<int>(request.value) : -1;
    const auto writeText = [&] {
        WriteText(request, processor.getParameterTextForValue(parameter, ToNormalisedRange(request.number)));
    };
    const auto writeValue = [&] {
        // One buffer serves both ways. It holds the host's text on entry and the value, written as
        // text, on return. The text is read and converted in full before anything is written over
        // it.
        WriteText(request, juce::String(processor.getParameterValueForText(parameter, ReadText(request))));
    };

    // The index is signed, and ExtendedRange has its highest bit set, so it arrives as a negative
    // number. Converting to the enum's unsigned type restores the value listed above.
    switch (static_cast<VendorRequest>(request.index)) {
        using enum VendorRequest;
        case Greeting: return Yes;
        case TextToValue: writeValue(); return Yes;
        case ValueToText: writeText(); return Yes;
        case ExtendedTextToValue: writeValue(); return ExtendedYes;
        case ExtendedValueToText: writeText(); return ExtendedYes;
        // A parameter without steps gives 0, the same answer as an unknown request.
        case ExtendedIsStepped: return processor.getParameterNumSteps(parameter) > 0 ? ExtendedYes : 0;
        case ExtendedRange:
            // Parameters run from 0 to 1 whichever one is asked about, so the index is not looked
            // at. The pointer must have room for two doubles.
            if (auto* const range = request.Pointer<double>()) {
                range[0] = 0;
                range[1] = 1;
            }
            return ExtendedYes;
    }
    return 0;
}

// Without a text the host only asks whether the parameter takes one.
bool EnterParameterText(HostProcessor& processor, const Request& request) {
    if (!juce::isPositiveAndBelow(request.index, processor.getNumParameters()))
        return false;
    // The processor turns the text into a value, which then takes the same path as one sent
    // through the effect's setParameter.
    if (request.pointer != nullptr)
        SetParameterFromHost(processor, request.index,
                             processor.getParameterValueForText(request.index, ReadText(request)));
    return true;
}

// Serves both pin requests, with the opcode choosing the side.
bool DescribePin(const HostProcessor& processor, const Request& request) {
    const bool input = request.opcode == Opcode::GetInputPin;
    const int channel = request.index;
    const int numChannels = input ? processor.getInputChannelCount() : processor.getOutputChannelCount();
    auto* const pin = request.Pointer<Pin>();
    // The counts are the processor's current ones, so the pins on offer follow the last accepted
    // configuration. With 2 outputs, channels 0 and 1 are described and channel 2 is refused.
    // Nothing is written for a refused pin.
    if (pin == nullptr || channel < 0 || channel >= numChannels)
        return false;

    const auto name = input ? processor.getInputChannelName(channel) : processor.getOutputChannelName(channel);
    const bool stereo =
        input ? processor.isInputChannelStereoPair(channel) : processor.isOutputChannelStereoPair(channel);
    // Both labels start from the same name, each cut to the size of its own field.
    name.copyToUTF8(pin->label, sizeof pin->label);
    name.copyToUTF8(pin->shortLabel, sizeof pin->shortLabel);
    pin->flags = Pin::Active | (stereo ? Pin::Stereo : 0);
    pin->arrangement = stereo ? Arrangement::Stereo : Arrangement::Mono;
    return true;
}

} // namespace

std::intptr_t AnswerQuery(HostProcessor& processor, const Request& request) {
    const int index = request.index;
    switch (request.opcode) {
        using enum Opcode;
        case Identify: return FourCharCode("NvEf");
        case GetInterfaceVersion: return InterfaceVersion;
        case GetCategory: return EffectCategory;
        case GetEffectName:
        case GetProductName: return WriteText(request, Identity::Name);
        case GetVendorName: return WriteText(request, Identity::Vendor);
        case GetVendorVersion: return Identity::VersionCode;
        case CanDo: return LookUpAbility(request.Pointer<const char>());
        case VendorSpecific: return AnswerVendorRequest(processor, request);
        // Zero asks for single precision, the only kind that the effect's process functions take.
        case SetPrecision: return request.value == 0;
        // MIDI has 16 channels, and a processor that takes no MIDI offers none of them.
        case GetNumMidiInputChannels: return processor.acceptsMidi() ? 16 : 0;
        case GetInputPin:
        case GetOutputPin: return DescribePin(processor, request);

        case GetParameterName: return WriteText(request, processor.getParameterName(index));
        case GetParameterText: return WriteText(request, processor.getParameterText(index));
        case GetParameterLabel: return WriteText(request, processor.getParameterLabel(index));
        case SetParameterText: return EnterParameterText(processor, request);
        case CanBeAutomated:
            return juce::isPositiveAndBelow(index, processor.getNumParameters()) &&
                   processor.isParameterAutomatable(index);

        case GetProgram: return processor.getCurrentProgram();
        case SetProgram: processor.setCurrentProgram(static_cast<int>(request.value)); return 0;
        case GetProgramName: return WriteText(request, processor.getProgramName(processor.getCurrentProgram()));
        case GetProgramNameIndexed:
            // The index is tested first, so one outside the programs gives 0 and leaves the host's
            // buffer as it was.
            return juce::isPositiveAndBelow(index, processor.getNumPrograms()) &&
                   WriteText(request, processor.getProgramName(index));
        case SetProgramName:
            // Without a text the program keeps its name.
            if (request.pointer != nullptr)
                processor.changeProgramName(processor.getCurrentProgram(), ReadText(request));
            return 0;
        default: return 0;
    }
}

} // namespace Quarnel::Vst
