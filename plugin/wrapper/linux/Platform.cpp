#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "plugin/wrapper/Platform.h"

#include "plugin/wrapper/MessageThread.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <thread>

namespace Quarnel {

namespace {

Display* OurDisplay() {
    return juce::XWindowSystem::getInstance()->getDisplay();
}

// By default Xlib ends the process on any error, such as drawing to a window that the host has already destroyed. The
// error handler belongs to the host, so we drop the errors of our own connection before they reach it.
void IgnoreErrorsOf(Display* display) {
    using Filter = int (*)(Display*, void*, void*);
    using SetFilter = Filter (*)(Display*, int, Filter);
    juce::DynamicLibrary xlib("libX11.so.6");
    const auto setFilter = reinterpret_cast<SetFilter>(xlib.getFunction("XESetWireToError"));
    if (display == nullptr || setFilter == nullptr)
        return;
    for (int error = BadRequest; error <= LastExtensionError; ++error)
        setFilter(display, error, [](Display*, void*, void*) { return False; });
}

} // namespace

// JUCE's GUI starts, runs and shuts down on this one thread, whichever threads the host uses.
class MessageThread::Loop {
public:
    Loop() : thread([this] { Run(); }) { started.wait(); }

    ~Loop() {
        juce::MessageManager::callAsync([] { juce::MessageManager::getInstance()->stopDispatchLoop(); });
        posted.signal();
        thread.join();
    }

private:
    void Run() {
        juce::Thread::setCurrentThreadName("Vorlane editor");
        const juce::ScopedJuceInitialiser_GUI gui;
        IgnoreErrorsOf(OurDisplay());
        started.signal();
        juce::MessageManager::getInstance()->runDispatchLoop();
        posted.wait(); // The message queue must outlast the call that posts its last message.
    }

    juce::WaitableEvent started, posted;
    std::thread thread;
};

const bool MessageThread::BelongsToHost = false;

MessageThread::MessageThread() = default;
MessageThread::~MessageThread() = default;

void MessageThread::Call(const std::function<void()>& work) {
    const auto run = [](void* function) -> void* {
        (*static_cast<const std::function<void()>*>(function))();
        return nullptr;
    };
    juce::MessageManager::getInstance()->callFunctionOnMessageThread(run, const_cast<std::function<void()>*>(&work));
}

// Without the right to real-time scheduling even the audio thread has the normal priority.
bool Platform::IsBackgroundThread() {
    return false;
}

bool Platform::CanOpenWindows() {
    return juce::XWindowSystem::getInstance()->isX11Available();
}

// Under X the keys go to the window with the focus, whatever the host's loop does.
struct Platform::KeyboardHook::Native {};

Platform::KeyboardHook::KeyboardHook() = default;
Platform::KeyboardHook::~KeyboardHook() = default;

void Platform::ResizeHostWindow(void* window, int width, int height) {
    juce::X11Symbols::getInstance()->xResizeWindow(OurDisplay(), reinterpret_cast<Window>(window), width, height);
}

} // namespace Quarnel
