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
    // Handles the events that are waiting. Returns false once the user has closed the window. A loop that keeps the
    // keys passes none of them on, as hosts do that use them for shortcuts.
    bool Pump(bool keepKeys = false);

    // As if the user did so. Where the platform cannot, they throw.
    void DoubleClick(int x, int y);      // in the pixels of the window's content
    void Type(const juce::String& text); // to the window with the keyboard focus, then Enter
    // What the screen shows.
    juce::Image Capture() const;

private:
    struct Native;
    const std::unique_ptr<Native> native;
};

} // namespace Quarnel::Hosting
