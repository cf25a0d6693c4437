#include "plugin/vst/JuceVSTWrapper.h"

#include <new>

using namespace Quarnel;

// Makes one instance. The 32-bit DLL also exports this as "main", for hosts older than VST 2.4.
extern "C" [[gnu::visibility("default")]] Vst::Effect* VSTPluginMain(Vst::HostCallback host) {
    if (host == nullptr || Vst::Host{host, nullptr}.Call(Vst::HostOpcode::GetVersion) == 0)
        return nullptr;
    try {
        return JuceVSTWrapper::Create(host, juce::PluginHostType(), Quarnel::createPluginFilter());
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
