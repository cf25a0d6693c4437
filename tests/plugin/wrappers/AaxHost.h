/*
 * Plays the host for a single AAX effect, so that tests can run its algorithm and see what it
 * reports. The constructor copies the component's properties and then initialises the effect,
 * which may call back into this object at once. Process builds a context from plain vectors and
 * runs the component's algorithm on it. What the effect posts is kept in public fields for the
 * tests, except for the bypass value, which goes into the context of the next block.
 */
#pragma once

#include "plugin/aax/Interface.h"

#include <map>
#include <string>
#include <vector>

namespace Quarnel::Test {

// An AAX host with one instance. It notes what the plug-in tells it.
class AaxHost final : public Aax::Controller {
public:
    using Channels = std::vector<std::vector<float>>;

    // The properties must be filled in before Initialise, because the stem getters look them up
    // and at() throws for a missing one. The component is held by reference and has to outlive the
    // host.
    AaxHost(const Aax::Component& variant, Aax::EffectParameters* instance, double rate = 48000)
        : effect(*instance), sampleRate(rate), component(variant) {
        for (const auto& [property, value] : component.properties)
            properties[static_cast<int>(property)] = value;
        initialised = effect.Initialise(*this);
        effect.ResetFieldData(privateData);
    }

    ~AaxHost() { effect.Release(); }

    // Returns the outputs. The side chain is one of the inputs, or 0 for none.
    Channels Process(const Channels& input, std::int32_t sideChain = 0, Aax::MidiNode midi = {}) {
        // The output count comes from the output stem, the length from the first input, so there
        // must be at least one input and the others must be as long.
        Channels output(Aax::NumChannelsOf(GetOutputStemFormat()), std::vector<float>(input[0].size()));
        std::vector<const float*> inputs;
        std::vector<float*> outputs;
        for (const auto& channel : input)
            inputs.push_back(channel.data());
        for (auto& channel : output)
            outputs.push_back(channel.data());
        const auto length = static_cast<std::int32_t>(input[0].size());
        const Aax::Context context{inputs.data(), outputs.data(), &sideChain, &length, &bypass, &midi, &privateData};
        component.algorithm(std::array{&context});
        return output;
    }

    double GetSampleRate() const override { return sampleRate; }
    Aax::StemFormat GetInputStemFormat() const override { return properties.at(51); }
    Aax::StemFormat GetOutputStemFormat() const override { return properties.at(52); }
    std::optional<Aax::TransportState> GetTransport() const override { return transport; }
    void SetSignalLatency(int samples) override { latency = samples; }
    void PostPacket(Aax::Field, std::int32_t value) override { bypass = value; }
    void TouchParameter(std::string_view id) override { told.push_back("touch " + std::string(id)); }
    void ReleaseParameter(std::string_view id) override { told.push_back("release " + std::string(id)); }
    void PostParameterValue(std::string_view id, double value) override {
        // Cuts the six decimals of to_string, so 0.5 is noted as "0.50".
        told.push_back(std::string(id) + " = " + std::to_string(value).substr(0, 4));
    }
    bool SetViewSize(Aax::ViewSize) override { return true; }

    Aax::EffectParameters& effect;
    const double sampleRate;
    Aax::Result initialised;
    std::map<int, std::uint32_t> properties;
    std::optional<Aax::TransportState> transport;
    // Stays -1 until the effect reports a latency, which tells silence from a reported 0.
    int latency = -1;
    std::vector<std::string> told;

private:
    const Aax::Component& component;
    Aax::PrivateData privateData{};
    std::int32_t bypass = 0;
};

} // namespace Quarnel::Test
