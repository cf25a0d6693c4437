#pragma once

#include "plugin/Identity.h"

#include <cstddef>
#include <cstdint>

// The binary interface of VST 2.4, as far as we use it. Every number and every offset here is fixed by the hosts.
namespace Quarnel::Vst {

struct Effect;

// A request from the host to the plug-in. Where a request has arguments, its comment names them.
enum class Opcode : std::int32_t {
    Open = 0,
    Close = 1,
    SetProgram = 2, // value
    GetProgram = 3,
    SetProgramName = 4,    // pointer: text
    GetProgramName = 5,    // pointer: buffer
    GetParameterLabel = 6, // index, pointer: buffer
    GetParameterText = 7,  // index, pointer: buffer
    GetParameterName = 8,  // index, pointer: buffer
    SetSampleRate = 10,    // number
    SetBlockSize = 11,     // value
    SetResumed = 12,       // value
    GetEditorRect = 13,    // pointer: Rect**
    OpenEditor = 14,       // pointer: the host's window
    CloseEditor = 15,
    IdleEditor = 19,
    Identify = 22,
    GetChunk = 23,              // index: of the program only, pointer: void**
    SetChunk = 24,              // index: of the program only, value: size, pointer
    ProcessEvents = 25,         // pointer: Events
    CanBeAutomated = 26,        // index
    SetParameterText = 27,      // index, pointer: text
    GetProgramNameIndexed = 29, // index, pointer: buffer
    GetInputPin = 33,           // index, pointer: Pin
    GetOutputPin = 34,          // index, pointer: Pin
    GetCategory = 35,
    SetSpeakerArrangement = 42, // value: input SpeakerArrangement*, pointer: that of the output
    SetBypass = 44,             // value
    GetEffectName = 45,         // pointer: buffer
    GetVendorName = 47,         // pointer: buffer
    GetProductName = 48,        // pointer: buffer
    GetVendorVersion = 49,
    VendorSpecific = 50, // index: the request, then its own arguments
    CanDo = 51,          // pointer: text
    GetInterfaceVersion = 58,
    GetSpeakerArrangement = 69, // value: input SpeakerArrangement**, pointer: that of the output
    SetPrecision = 77,          // value: 0 for float, 1 for double
    GetNumMidiInputChannels = 78,
};

// A request from the plug-in to the host.
enum class HostOpcode : std::int32_t {
    Automate = 0, // index, number
    GetVersion = 1,
    WantMidi = 6, // value
    GetTime = 7,  // value: the TimeInfo flags wanted
    IoChanged = 13,
    SizeWindow = 15, // index: width, value: height
    GetSampleRate = 16,
    GetBlockSize = 17,
    GetProcessLevel = 23,
    UpdateDisplay = 42,
    BeginEdit = 43, // index
    EndEdit = 44,   // index
};

template <class Code>
using Dispatcher = std::intptr_t (*)(Effect*, Code, std::int32_t index, std::intptr_t value, void* pointer,
                                     float number);
using HostCallback = Dispatcher<HostOpcode>;
using Process = void (*)(Effect*, float** inputs, float** outputs, std::int32_t numSamples);
using EntryPoint = Effect* (*)(HostCallback);

inline constexpr std::int32_t InterfaceVersion = 2400;
inline constexpr std::int32_t EffectCategory = 1;
inline constexpr std::int32_t RealtimeProcessLevel = 2, OfflineProcessLevel = 4;

// What we may write to a host's buffer, with the closing zero. The interface promises only 8 bytes for a parameter's
// texts, but every host gives more, and users need the whole name.
inline constexpr std::size_t TextBytes = 24;

// All that a host sees of one instance.
struct Effect {
    static constexpr std::int32_t Magic = FourCharCode("VstP");
    enum Flag : std::int32_t { HasEditor = 1 << 0, CanReplace = 1 << 4, StateIsChunk = 1 << 5 };

    std::int32_t magic;
    Dispatcher<Opcode> dispatch;
    Process processAdding;
    void (*setParameter)(Effect*, std::int32_t index, float value);
    float (*getParameter)(Effect*, std::int32_t index);
    std::int32_t numPrograms, numParameters, numInputs, numOutputs, flags;
    std::intptr_t reservedForHost[2];
    std::int32_t initialDelay;
    std::int32_t unused[2];
    float ioRatio;
    void* plugInData;
    void* hostData;
    std::int32_t uniqueId, version;
    Process processReplacing;
    void (*processDoubles)(Effect*, double** inputs, double** outputs, std::int32_t numSamples);
    char reserved[56];
};

struct Rect {
    std::int16_t top, left, bottom, right;
};

// Events of other types begin with the same four fields.
struct MidiEvent {
    static constexpr std::int32_t Type = 1;

    std::int32_t type, byteSize, position, flags;
    std::int32_t noteLength, noteOffset;
    std::uint8_t bytes[4];
    std::int8_t detune, noteOffVelocity, reserved[2];
};

// The array is as long as count says.
template <std::size_t Capacity = 2>
struct Events {
    std::int32_t count;
    std::intptr_t reserved;
    const MidiEvent* events[Capacity];
};

struct TimeInfo {
    enum Flag : std::int32_t {
        Playing = 1 << 1,
        Looping = 1 << 2,
        Recording = 1 << 3,
        PpqPositionValid = 1 << 9,
        TempoValid = 1 << 10,
        TimeSignatureValid = 1 << 13,
    };

    double samplePosition, sampleRate, nanoseconds, ppqPosition, tempo, barStart, loopStart, loopEnd;
    std::int32_t numerator, denominator, smpteOffset, smpteFrameRate, samplesToNextClock, flags;
};

enum class Arrangement : std::int32_t { UserDefined = -2, Mono = 0, Stereo = 1, Quadraphonic = 11 };

struct Pin {
    enum Flag : std::int32_t { Active = 1 << 0, Stereo = 1 << 1 };

    char label[64];
    std::int32_t flags;
    Arrangement arrangement;
    char shortLabel[8];
    char reserved[48];
};

struct Speaker {
    float azimuth, elevation, radius, unused;
    char name[64];
    std::int32_t type;
    char reserved[28];
};

struct SpeakerArrangement {
    Arrangement type;
    std::int32_t numChannels;
    Speaker speakers[8];
};

inline constexpr bool Is64Bit = sizeof(void*) == 8;
static_assert(sizeof(Effect) == (Is64Bit ? 192 : 144));
static_assert(offsetof(Effect, initialDelay) == (Is64Bit ? 80 : 48));
static_assert(offsetof(Effect, processReplacing) == (Is64Bit ? 120 : 80));
static_assert(sizeof(MidiEvent) == 32 && sizeof(TimeInfo) == 88 && sizeof(Pin) == 128 && sizeof(Speaker) == 112);

} // namespace Quarnel::Vst
