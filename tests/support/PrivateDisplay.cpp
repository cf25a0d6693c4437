#include "tests/support/PrivateDisplay.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace Quarnel::Test {
namespace {

Display* StartServer() {
    // The server prints its number once it is ready, and terminates when its last client has gone.
    FILE* const server = popen("Xvfb -displayfd 1 -terminate -screen 0 2560x1440x24 2>/dev/null &", "r");
    int number = -1;
    if (server == nullptr || std::fscanf(server, "%d%*c", &number) != 1)
        throw std::runtime_error("Xvfb did not start");
    pclose(server);
    const std::string name = ':' + std::to_string(number);

    XInitThreads();
    Display* connection = XOpenDisplay(name.c_str());
    if (connection == nullptr)
        throw std::runtime_error("Xvfb does not answer");
    setenv("DISPLAY", name.c_str(), 1);

    // JUCE counts on a window manager having made these.
    for (const char* atom : {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_STATE",
                             "_NET_WM_STATE", "_NET_WM_WINDOW_TYPE"})
        XInternAtom(connection, atom, False);
    return connection;
}

Display* Connection() {
    static const std::unique_ptr<Display, int (*)(Display*)> connection(StartServer(), XCloseDisplay);
    return connection.get();
}

// The server's extension for tests presses buttons as the user does. Its library is opened here, since the system
// has it without its header.
void SetButton(bool down) {
    using FakeButtonEvent = int (*)(Display*, unsigned int button, Bool isPress, unsigned long delay);
    static const auto fake = [] {
        void* const library = dlopen("libXtst.so.6", RTLD_NOW);
        void* const function = library != nullptr ? dlsym(library, "XTestFakeButtonEvent") : nullptr;
        if (function == nullptr)
            throw std::runtime_error("No libXtst.so.6");
        return reinterpret_cast<FakeButtonEvent>(function);
    }();
    fake(Connection(), Button1, down ? True : False, CurrentTime);
    XSync(Connection(), False);
}

} // namespace

void UsePrivateDisplay() {
    Connection();
}

PointerButtonHeld::PointerButtonHeld(int x, int y) {
    Display* const display = Connection();
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, x, y);
    SetButton(true);
}

PointerButtonHeld::~PointerButtonHeld() {
    SetButton(false);
}

} // namespace Quarnel::Test
