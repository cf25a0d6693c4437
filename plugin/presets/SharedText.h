#pragma once

#include <juce_core/juce_core.h>

namespace Quarnel {

// A text that several threads read and write, though never the audio thread. It is copied like a plain string.
class SharedText {
public:
    SharedText() = default;
    SharedText(const SharedText& other) : text(other.Get()) {}

    SharedText& operator=(const SharedText& other) {
        Exchange(other.Get());
        return *this;
    }

    juce::String Get() const {
        const juce::ScopedLock lock(guard);
        return text;
    }

    juce::String Exchange(juce::String next) {
        const juce::ScopedLock lock(guard);
        text.swapWith(next);
        return next;
    }

private:
    juce::CriticalSection guard;
    juce::String text;
};

} // namespace Quarnel
