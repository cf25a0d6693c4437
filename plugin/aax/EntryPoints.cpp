/*
 * Answers the host's calls into the library, from the static tables of Describe and the live count
 * in JuceAAXWrapper. The host reads the definition and the components here, asks for the class
 * factory by identifier, and makes instances through it.
 */
#include "plugin/aax/Description.h"
#include "plugin/aax/JuceAAXWrapper.h"

#include <new>

using namespace Quarnel;
using namespace Aax;

namespace {

template <class T>
Result Answer(T* destination, T answer) {
    if (destination == nullptr)
        return Result::InvalidArgument;
    *destination = answer;
    return Result::Success;
}

// Running out of memory becomes null, which a ClassFactory may return, so that this exception does
// not reach the host.
EffectParameters* CreateInstance() {
    try {
        return JuceAAXWrapper::Create(Quarnel::createPluginFilter());
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

Result ACFGetSDKVersion(std::uint64_t* version) {
    return Answer(version, LayerVersion);
}

// Each instance starts and stops what it needs, so the library as a whole has nothing to start or shut down.
Result ACFStartup(void*) {
    return Result::Success;
}

Result ACFShutdown(void*) {
    return Result::Success;
}

Result ACFRegisterPlugin(void*, const Definition** definition) {
    return Answer(definition, &Describe());
}

Result ACFRegisterComponent(void*, std::uint32_t index, const Component** component) {
    const auto components = Describe().components;
    return index < components.size() ? Answer(component, &components[index]) : Result::InvalidArgument;
}

Result ACFGetClassFactory(void*, const char* identifier, ClassFactory* factory) {
    // The null test comes first, because the comparison builds a string_view, which must not be
    // given a null pointer.
    const bool known = identifier != nullptr && identifier == Describe().identifier;
    return known ? Answer(factory, &CreateInstance) : Result::InvalidArgument;
}

Result ACFCanUnloadNow(void*) {
    return JuceAAXWrapper::GetNumInstances() == 0 ? Result::Success : Result::Failure;
}
