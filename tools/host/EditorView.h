#pragma once

#include "tools/host/VstInstance.h"
#include "tools/host/Window.h"

namespace Quarnel::Hosting {

// An instance's editor, open in a window of its own. Throws if it does not open.
class EditorView {
public:
    explicit EditorView(VstInstance& instance);
    ~EditorView();

    // Does what a host's GUI thread does for this long. Returns false once the user has closed the window.
    bool RunFor(int milliseconds, bool keepKeys = false);
    juce::Image Capture() const { return window.Capture(); }
    Window& GetWindow() { return window; }

private:
    void FollowSize();

    VstInstance& instance;
    Window window;
    juce::Point<int> size;
};

} // namespace Quarnel::Hosting
