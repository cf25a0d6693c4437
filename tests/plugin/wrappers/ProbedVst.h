/*
 * Puts a ProbeProcessor into the VST wrapper and the wrapper into a VstInstance that plays the
 * host, with a host type that the test may choose. Calls from the plug-in to the host end up in a
 * list, unless a test sets a handler of its own.
 */
#pragma once

#include "plugin/vst/JuceVSTWrapper.h"
#include "tests/plugin/wrappers/ProbeProcessor.h"
#include "tools/host/VstInstance.h"

namespace Quarnel::Test {

// The VST wrapper around a probe, in a host that notes what it is told.
struct ProbedVst {
    using HostCall = Hosting::VstInstance::HostCall;

    explicit ProbedVst(juce::PluginHostType::HostType type = juce::PluginHostType::UnknownHost)
        : vst([&](Vst::HostCallback host) {
              juce::PluginHostType hostType;
              hostType.type = type;
              return JuceVSTWrapper::Create(host, hostType, std::unique_ptr<HostProcessor>(probe));
          }) {
        vst.onHostCall = [this](const HostCall& call) {
            using enum Vst::HostOpcode;
            // These three are left out so that a test can expect the exact list of the others.
            // Calls made while the instance was being built came before this handler and are not
            // in the list either.
            if (call.opcode != GetTime && call.opcode != GetProcessLevel && call.opcode != WantMidi)
                told.push_back(call);
            return std::nullopt;
        };
    }

    std::vector<HostCall> told;
    // Declared before the instance, whose initialiser passes it on. The wrapper owns it from then
    // on.
    ProbeProcessor* const probe = new ProbeProcessor;
    Hosting::VstInstance vst;
};

} // namespace Quarnel::Test
