#pragma once

#include <memory>

namespace Quarnel::Platform {

// Whether the priority of the calling thread shows that the host is not playing in real time.
bool IsBackgroundThread();

// These two are for the message thread.
bool CanOpenWindows();
// Resizes the window that a host gave the editor, for hosts that leave this to the plug-in.
void ResizeHostWindow(void* window, int width, int height);

// While one lives, the key presses that the message thread takes from its queue go first to our window with the
// keyboard focus, so that typing reaches it even in a host whose message loop keeps the keys for its own shortcuts.
class KeyboardHook {
public:
    KeyboardHook();
    ~KeyboardHook();
    KeyboardHook(const KeyboardHook&) = delete;
    KeyboardHook& operator=(const KeyboardHook&) = delete;

private:
    struct Native;
    std::unique_ptr<Native> native; // null where the platform needs no hook
};

} // namespace Quarnel::Platform
