#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The layer between our AAX wrapper and a host. It has the concepts and the identifiers of AAX, but not the binary
// interface of its SDK: only a host built on this header can load it. No memory changes owner across it.
namespace Quarnel::Aax {

enum class Result : std::int32_t { Success = 0, InvalidArgument = -1, UnknownParameter = -2, Failure = -3 };

// A channel count in the low half, and the number of the speaker layout in the high half.
using StemFormat = std::uint32_t;

inline constexpr StemFormat NoStem = 0xFF9C0000;
inline constexpr std::array<StemFormat, 9> StemsByChannelCount{
    NoStem, 0x00000001, 0x00010002, 0x00020003, 0x00040004, 0x00050005, 0x00060006, 0x000B0007, 0x000C0008};

constexpr StemFormat StemOf(int numChannels) {
    return numChannels >= 0 && numChannels < std::ssize(StemsByChannelCount) ? StemsByChannelCount[numChannels]
                                                                             : NoStem;
}

constexpr int NumChannelsOf(StemFormat stem) {
    return static_cast<int>(stem & 0xFFFF);
}

// Every other parameter is known by its decimal index.
inline constexpr std::string_view BypassId = "MasterBypassID";

// The audio callback.

struct MidiPacket {
    std::int32_t time;
    std::uint32_t length;
    std::uint8_t bytes[4];
};

using MidiNode = std::span<const MidiPacket>;

// The host keeps this for the plug-in, which fills it in ResetFieldData.
struct alignas(8) PrivateData {
    void* instance;
};

// The fields of a Context, in order.
enum class Field { AudioInput, AudioOutput, SideChain, BufferLength, Bypass, MidiInput, PrivateData };

// What the host gives one instance for one block.
struct Context {
    const float* const* inputs;
    float* const* outputs;
    const std::int32_t* sideChainChannel; // Its index in inputs, or 0 when none is connected.
    const std::int32_t* bufferLength;
    const std::int32_t* bypass;
    const MidiNode* midiInput;
    const PrivateData* privateData;
};

using Algorithm = void (*)(std::span<const Context* const> instances);

// The description.

enum class Property : std::int32_t {
    Manufacturer = 11,
    Product = 12,
    NativeId = 13,
    AudioSuiteId = 14,
    InputStem = 51,
    OutputStem = 52,
    CanBypass = 60,
    SupportsSideChain = 116,
    Constraint = 304,
};

struct PropertyValue {
    Property property;
    std::uint32_t value;
};

struct FieldDescription {
    Field field;
    std::size_t size = 0;          // Of a data field, in bytes.
    std::string_view name = {};    // Of a MIDI node.
    std::uint32_t channelMask = 0; // Of a MIDI node.
};

// One variant of the plug-in.
struct Component {
    std::span<const FieldDescription> fields;
    std::span<const PropertyValue> properties;
    Algorithm algorithm;
};

struct Definition {
    std::string_view identifier, vendor;
    std::array<std::string_view, 2> names; // Longest first.
    std::int32_t version, category;
    std::span<const Component> components;
};

// An instance and its host.

struct TransportState {
    double tempo, ppqPosition;
    int numerator, denominator;
    bool playing;
};

struct ViewSize {
    int width, height;
};

// The host, as one instance calls it.
class Controller {
public:
    virtual double GetSampleRate() const = 0;
    virtual StemFormat GetInputStemFormat() const = 0;
    virtual StemFormat GetOutputStemFormat() const = 0;
    virtual std::optional<TransportState> GetTransport() const = 0;
    virtual void SetSignalLatency(int samples) = 0;
    // Has the host put a value in a data field of the instance's next Context.
    virtual void PostPacket(Field field, std::int32_t value) = 0;

    virtual void TouchParameter(std::string_view id) = 0;
    virtual void PostParameterValue(std::string_view id, double value) = 0;
    virtual void ReleaseParameter(std::string_view id) = 0;
    virtual bool SetViewSize(ViewSize size) = 0;

protected:
    ~Controller() = default;
};

// UTF-8, closed by a zero.
using Text = std::array<char, 256>;

struct ParameterInfo {
    Text id, name;
    double defaultValue;
    int numSteps; // 0 for a continuous value.
    bool isSwitch, isAutomatable;
};

// One instance. Parameter values are normalised.
class EffectParameters {
public:
    // Comes first and once, when the host has fixed the stem formats. The controller must outlive the instance.
    virtual Result Initialise(Controller& controller) = 0;
    virtual void ResetFieldData(PrivateData& data) = 0;
    virtual void SetOffline(bool offline) = 0;
    virtual void Release() = 0;

    virtual int GetNumParameters() = 0;
    virtual Result GetParameterInfo(int position, ParameterInfo& info) = 0;
    virtual Result GetParameterValue(std::string_view id, double& value) = 0;
    virtual Result SetParameterValue(std::string_view id, double value) = 0;
    virtual Result GetParameterValueFromString(std::string_view id, double& value, std::string_view text) = 0;
    virtual Result GetParameterStringFromValue(std::string_view id, double value, Text& text, int maximumLength) = 0;

    // The chunk stays valid until the next call.
    virtual std::span<const std::byte> GetChunk() = 0;
    virtual void SetChunk(std::span<const std::byte> chunk) = 0;
    // Rises whenever the host should save or read the plug-in again.
    virtual int GetNumberOfChanges() = 0;

    virtual ViewSize GetViewSize() = 0;
    virtual Result OpenView(void* hostWindow) = 0;
    virtual void IdleView() = 0;
    virtual void CloseView() = 0;

protected:
    ~EffectParameters() = default;
};

// Makes an instance, or returns null.
using ClassFactory = EffectParameters* (*)();

inline constexpr std::uint64_t LayerVersion = 1;

} // namespace Quarnel::Aax

// The entry points. None of them uses its host argument.
extern "C" {
#pragma GCC visibility push(default)
Quarnel::Aax::Result ACFGetSDKVersion(std::uint64_t* version);
Quarnel::Aax::Result ACFStartup(void* host);
Quarnel::Aax::Result ACFRegisterPlugin(void* host, const Quarnel::Aax::Definition** definition);
Quarnel::Aax::Result ACFRegisterComponent(void* host, std::uint32_t index, const Quarnel::Aax::Component** component);
Quarnel::Aax::Result ACFGetClassFactory(void* host, const char* identifier, Quarnel::Aax::ClassFactory* factory);
// Succeeds when no instance is left.
Quarnel::Aax::Result ACFCanUnloadNow(void* host);
Quarnel::Aax::Result ACFShutdown(void* host);
#pragma GCC visibility pop
}
