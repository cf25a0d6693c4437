#pragma once

#include "params/arrays/Relaxed.h"
#include "plugin/HostProcessor.h"
#include "plugin/wrapper/MessageThread.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace Quarnel {

// A processor's editor inside a window of the host. JUCE's GUI starts only when the host first asks about the editor,
// so scanning and rendering need no display.
class EditorWindow {
public:
    // In the pixels of the screen.
    struct alignas(4) Size {
        std::int16_t width, height;

        bool operator==(const Size&) const = default;
    };

    // Asks the host to resize its window, and returns whether it did.
    using ResizeRequest = std::function<bool(Size)>;

    EditorWindow(HostProcessor& processor, ResizeRequest requestResize);
    ~EditorWindow();

    bool Open(void* hostWindow);
    void Close();
    // The host's regular call on its own GUI thread.
    void Idle();

    // The size of the open editor, or the size that it would open at. With the editor open this never waits, as hosts
    // call it while they answer a request to resize.
    Size GetSize();
    // A restored state may hold another scale.
    void ForgetSize();

private:
    class Frame;

    void Resized(Size newSize);
    void TellHostSize();

    HostProcessor& processor;
    const ResizeRequest requestResize;

    std::recursive_mutex mutex; // Orders the host's calls. The message thread does not need it.
    std::optional<MessageThread> messageThread;
    std::unique_ptr<Frame> frame; // For the message thread alone.
    Relaxed<void*> parent;        // Null while closed.
    Relaxed<Size> size;           // Empty while unknown.
    std::atomic<bool> hostIdles = false, resizePending = false;
};

} // namespace Quarnel
