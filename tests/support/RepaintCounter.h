#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Quarnel::Test {

// Counts the repaints that a visible component, or any of its visible children, asks for.
class RepaintCounter final : public juce::CachedComponentImage {
public:
    // The component owns the counter, and paints nothing from then on.
    static RepaintCounter& AttachTo(juce::Component& component) {
        auto* counter = new RepaintCounter;
        component.setCachedComponentImage(counter);
        counter->Take();
        return *counter;
    }

    // The number since the last call.
    int Take() { return std::exchange(count, 0); }

private:
    void paint(juce::Graphics&) override {}
    bool invalidateAll() override { return invalidate({}); }
    bool invalidate(const juce::Rectangle<int>&) override {
        ++count;
        return false;
    }
    void releaseResources() override {}

    int count = 0;
};

} // namespace Quarnel::Test
