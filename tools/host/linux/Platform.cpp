/*
 * Implements the library check and the native window for Linux, on the dynamic loader and Xlib.
 * The window keeps its own display connection from constructor to destructor, and Pump reads the
 * events that arrive on it. Simulated clicks and keys are refused with an exception.
 */
#include "tools/host/Library.h"
#include "tools/host/Window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

namespace Quarnel::Hosting {

bool Library::IsLoaded(const juce::String& path) {
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile(path);
    // RTLD_NOLOAD returns a handle only if the library is already loaded, and never loads it.
    void* const handle = dlopen(file.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_NOLOAD);
    // A handle found this way counts as another reference. Without the release, the check itself
    // would keep the library in memory.
    if (handle != nullptr)
        dlclose(handle);
    return handle != nullptr;
}

struct Window::Native {
    Display* display = XOpenDisplay(nullptr);
    ::Window window = 0;
    Atom closeMessage = 0;
};

Window::Window() : native(std::make_unique<Native>()) {
    auto& [display, window, closeMessage] = *native;
    if (display == nullptr)
        throw std::runtime_error("there is no display");
    window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 100, 100, 0, 0, 0);
    closeMessage = XInternAtom(display, "WM_DELETE_WINDOW", False);
    // With this protocol the window manager announces a close request as a message, which Pump
    // looks for, instead of cutting the connection.
    XSetWMProtocols(display, window, &closeMessage, 1);
    XStoreName(display, window, "Vorlane");
    XMapWindow(display, window);
    // Waits until the server has handled the requests, so that the window exists before another
    // connection uses its handle.
    XSync(display, False);
}

Window::~Window() {
    // Closing the connection also destroys the window made through it.
    XCloseDisplay(native->display);
}

void* Window::GetHandle() const {
    // The handle is the X11 window number itself in the form of a pointer, and must not be
    // dereferenced.
    return reinterpret_cast<void*>(native->window);
}

void Window::Resize(int width, int height) {
    XResizeWindow(native->display, native->window, width, height);
    XSync(native->display, False);
}

// The editor has a connection to the display of its own, so its keys never pass through here.
bool Window::Pump(bool /*keepKeys*/) {
    // Checking for pending events first keeps XNextEvent from blocking when the queue is empty.
    for (XEvent event; XPending(native->display) > 0;) {
        XNextEvent(native->display, &event);
        if (event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == native->closeMessage)
            return false;
    }
    return true;
}

void Window::DoubleClick(int, int) {
    throw std::runtime_error("clicks are made on Windows only");
}

void Window::Type(const juce::String&) {
    throw std::runtime_error("keys are typed on Windows only");
}

juce::Image Window::Capture() const {
    XWindowAttributes window;
    XGetWindowAttributes(native->display, native->window, &window);
    // The window may be larger than the screen, so the picture is no larger than either.
    const int width = std::min(window.width, WidthOfScreen(window.screen));
    const int height = std::min(window.height, HeightOfScreen(window.screen));
    XImage* const pixels = XGetImage(native->display, native->window, 0, 0, width, height, AllPlanes, ZPixmap);
    juce::Image image(juce::Image::RGB, width, height, false, juce::SoftwareImageType());
    // Pixel values are read as eight bits each of red, green and blue, and the alpha is set to
    // opaque.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelAt(x, y, juce::Colour(0xFF000000 | static_cast<juce::uint32>(XGetPixel(pixels, x, y))));
    XDestroyImage(pixels);
    return image;
}

} // namespace Quarnel::Hosting
