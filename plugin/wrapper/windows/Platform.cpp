#include "plugin/wrapper/Platform.h"

#include "plugin/wrapper/MessageThread.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <windows.h>

namespace juce {
// In juce_win32_Windowing.cpp: hands a key message to the JUCE window that it is for, if a component has the focus,
// and says whether that used it.
bool offerKeyMessageToJUCEWindow(MSG& message);
} // namespace juce

namespace Quarnel {

namespace {

// Called for each message that the thread's loop takes from its queue, before the loop sees it. A key that our window
// uses reaches the loop as a message that means nothing. The first argument of CallNextHookEx is ignored.
LRESULT CALLBACK OfferKeyToEditor(int code, WPARAM removal, LPARAM data) {
    MSG& message = *reinterpret_cast<MSG*>(data);
    if (code == HC_ACTION && removal == PM_REMOVE && juce::offerKeyMessageToJUCEWindow(message)) {
        message = MSG{};
        message.message = WM_USER;
        return 0;
    }
    return CallNextHookEx(nullptr, code, removal, data);
}

juce::Point<int> SizeOf(HWND window) {
    RECT bounds{};
    GetWindowRect(window, &bounds);
    return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

} // namespace

// The host pumps the messages. JUCE would repaint on the vertical blank, which some systems never signal, so a timer
// stands in for it (see cmake/shim/NoVerticalBlank.cpp).
class MessageThread::Loop {
    struct Repainter : juce::Timer {
        Repainter() { startTimerHz(60); }

        void timerCallback() override {
            for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
                if (auto* const peer = juce::ComponentPeer::getPeer(i))
                    peer->performAnyPendingRepaintsNow();
        }
    };

    juce::ScopedJuceInitialiser_GUI gui;
    Repainter repainter;
};

const bool MessageThread::BelongsToHost = true;

MessageThread::MessageThread() = default;
MessageThread::~MessageThread() = default;

// A window belongs to the thread that made it, so the host has to make its editor calls on the message thread anyway.
void MessageThread::Call(const std::function<void()>& work) {
    work();
}

bool Platform::IsBackgroundThread() {
    const int priority = GetThreadPriority(GetCurrentThread());
    return priority >= THREAD_PRIORITY_LOWEST && priority <= THREAD_PRIORITY_NORMAL;
}

bool Platform::CanOpenWindows() {
    return true;
}

// Each editor hooks the thread that shows it, and a key goes to the first hook that finds a window for it.
struct Platform::KeyboardHook::Native {
    HHOOK hook;
};

Platform::KeyboardHook::KeyboardHook()
    : native(std::make_unique<Native>(SetWindowsHookExW(
          WH_GETMESSAGE, OfferKeyToEditor, static_cast<HINSTANCE>(juce::Process::getCurrentModuleInstanceHandle()),
          GetCurrentThreadId()))) {}

Platform::KeyboardHook::~KeyboardHook() {
    if (native->hook != nullptr)
        UnhookWindowsHookEx(native->hook);
}

// The frames around the window grow with it. One that is much larger holds more than our editor, and is left alone.
void Platform::ResizeHostWindow(void* hostWindow, int width, int height) {
    constexpr int WidestFrame = 100;
    juce::Point<int> size(width, height);
    auto window = static_cast<HWND>(hostWindow);
    RECT client{};
    GetClientRect(window, &client);
    const auto growth = size - juce::Point<int>(client.right, client.bottom);
    for (;;) {
        size = SizeOf(window);
        SetWindowPos(window, nullptr, 0, 0, size.x + growth.x, size.y + growth.y,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        if ((GetWindowLongPtr(window, GWL_STYLE) & WS_CHILD) == 0)
            return;
        window = GetParent(window);
        const auto frame = SizeOf(window) - size;
        if (frame.x > WidestFrame || frame.y > WidestFrame)
            return;
    }
}

} // namespace Quarnel

// JUCE registers its window classes under this handle, and finds the library's file by it.
extern "C" BOOL WINAPI DllMain(HINSTANCE library, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        juce::Process::setCurrentModuleInstanceHandle(library);
    return TRUE;
}
