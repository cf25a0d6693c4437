#pragma once

namespace Quarnel::Platform {

// Whether the priority of the calling thread shows that the host is not playing in real time.
bool IsBackgroundThread();

// These two are for the message thread.
bool CanOpenWindows();
// Resizes the window that a host gave the editor, for hosts that leave this to the plug-in.
void ResizeHostWindow(void* window, int width, int height);

} // namespace Quarnel::Platform
