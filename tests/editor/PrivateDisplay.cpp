#include "tests/editor/PrivateDisplay.h"

#include <juce_core/juce_core.h>

#include <X11/Xlib.h>

#include <stdexcept>

namespace Quarnel {
namespace {

Display* StartServer() {
    // The server prints its number once it is ready, and terminates when its last client has gone.
    juce::ChildProcess server;
    server.start("Xvfb -displayfd 1 -terminate -screen 0 2560x1440x24", juce::ChildProcess::wantStdOut);
    std::string name = ":";
    for (char digit = 0; server.readProcessOutput(&digit, 1) == 1 && digit != '\n';)
        name += digit;

    XInitThreads();
    Display* connection = XOpenDisplay(name.c_str());
    if (connection == nullptr)
        throw std::runtime_error("Xvfb did not start");
    setenv("DISPLAY", name.c_str(), 1);

    // JUCE counts on a window manager having made these.
    for (const char* atom : {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_STATE",
                             "_NET_WM_STATE", "_NET_WM_WINDOW_TYPE"})
        XInternAtom(connection, atom, False);
    return connection;
}

} // namespace

void UsePrivateDisplay() {
    static const std::unique_ptr<Display, int (*)(Display*)> connection(StartServer(), XCloseDisplay);
}

} // namespace Quarnel
