#pragma once

#include <juce_core/juce_core.h>

#include <stdexcept>
#include <string>

namespace Quarnel::Hosting {

// A plug-in library, loaded by file as any host would. It must outlive its instances.
class Library {
public:
    explicit Library(const juce::String& path) {
        if (!library.open(juce::File::getCurrentWorkingDirectory().getChildFile(path).getFullPathName()))
            throw std::runtime_error("cannot load " + path.toStdString());
    }

    template <class FunctionPointer>
    FunctionPointer Find(const std::string& name) {
        void* const function = library.getFunction(name);
        if (function == nullptr)
            throw std::runtime_error("the library does not export " + name);
        return reinterpret_cast<FunctionPointer>(function);
    }

    // Whether the file is in the memory of this process.
    static bool IsLoaded(const juce::String& path);

private:
    juce::DynamicLibrary library;
};

} // namespace Quarnel::Hosting
