#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>

namespace Quarnel::Hosting {

// A plain native window for an editor to open in. Throws where there is no display.
class Window {
public:
    Window();
    ~Window();

    void* GetHandle() const;
    void Resize(int width, int height);
    // Handles the events that are waiting. Returns false once the user has closed the window.
    bool Pump();
    // What the screen shows.
    juce::Image Capture() const;

private:
    struct Native;
    const std::unique_ptr<Native> native;
};

} // namespace Quarnel::Hosting
