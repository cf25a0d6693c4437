#pragma once

#include "plugin/vst/Interface.h"
#include "tools/host/Library.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>
#include <optional>
#include <string>

namespace Quarnel::Hosting {

// One open VST effect, and the host that it calls back.
class VstInstance {
public:
    struct HostCall {
        Vst::HostOpcode opcode;
        std::int32_t index = 0;
        std::intptr_t value = 0;
        float number = 0;

        bool operator==(const HostCall&) const = default;
    };

    explicit VstInstance(Library& library, const std::string& entryPoint = "VSTPluginMain");
    explicit VstInstance(const std::function<Vst::Effect*(Vst::HostCallback)>& create);
    VstInstance(const VstInstance&) = delete;
    ~VstInstance();

    std::intptr_t Dispatch(Vst::Opcode opcode, std::int32_t index = 0, std::intptr_t value = 0, void* pointer = nullptr,
                           float number = 0);
    std::string GetText(Vst::Opcode opcode, std::int32_t index = 0);
    bool SetChannels(int inputs, int outputs);
    // Suspends the effect and resumes it with these settings.
    void Resume(double sampleRate, int blockSize);

    // Throws for a name that no parameter has.
    int FindParameter(const std::string& name);
    void SetParameterText(const std::string& name, std::string text);

    juce::MemoryBlock GetChunk();
    void SetChunk(juce::MemoryBlock chunk);

    void SendMidi(const juce::MidiBuffer& midi);
    // Processes in place, and moves a playing transport on. The buffer has a channel for each input.
    void Process(juce::AudioBuffer<float>& buffer);

    Vst::Effect* const effect;

    // What the host answers.
    Vst::TimeInfo time{};
    std::int32_t processLevel = Vst::RealtimeProcessLevel;
    // Hears every call first, on the plug-in's thread, and may give the answer.
    std::function<std::optional<std::intptr_t>(const HostCall&)> onHostCall;

private:
    static std::intptr_t Answer(Vst::Effect*, Vst::HostOpcode, std::int32_t index, std::intptr_t value, void*, float);
};

} // namespace Quarnel::Hosting
