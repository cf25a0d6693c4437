/*
 * Runs the Win32 side of the host: one top-level window that holds an editor, takes synthetic
 * input and gives back its pixels. Input is posted rather than sent, so DoubleClick and Type take
 * effect only when Pump next empties the thread's queue. Closing the window posts a quit message,
 * which Pump turns into false, while the native window lives until the destructor.
 */
#include "tools/host/Library.h"
#include "tools/host/Window.h"

#include <windows.h>

namespace Quarnel::Hosting {

namespace {

constexpr DWORD Style = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

// The window outlives the editor inside it, so closing only ends the loop.
LRESULT CALLBACK HandleMessage(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message != WM_CLOSE)
        return DefWindowProcW(window, message, w, l);
    PostQuitMessage(0);
    return 0;
}

} // namespace

bool Library::IsLoaded(const juce::String& path) {
    // GetModuleHandleW neither loads the module nor adds a reference. The absolute path keeps a
    // module of the same name in another folder from matching.
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile(path);
    return GetModuleHandleW(file.getFullPathName().toWideCharPointer()) != nullptr;
}

struct Window::Native {
    HWND window;
};

Window::Window() : native(std::make_unique<Native>()) {
    WNDCLASSW type{};
    type.lpfnWndProc = HandleMessage;
    type.lpszClassName = L"Vorlane host";
    RegisterClassW(&type);
    native->window = CreateWindowW(type.lpszClassName, L"Vorlane", Style | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                   nullptr, nullptr);
    if (native->window == nullptr)
        throw std::runtime_error("there is no display");
}

Window::~Window() {
    // Windows lets only the thread that created a window destroy it.
    DestroyWindow(native->window);
}

void* Window::GetHandle() const {
    return native->window;
}

void Window::Resize(int width, int height) {
    RECT outer{0, 0, width, height};
    // SetWindowPos wants the outer size, so the frame is added around the client area. Left and
    // top turn negative, hence the subtractions below.
    AdjustWindowRect(&outer, Style, FALSE);
    SetWindowPos(native->window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER);
}

bool Window::Pump(bool keepKeys) {
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
        // The quit message leaves the queue here, so just one call reports it.
        if (message.message == WM_QUIT)
            return false;
        if (keepKeys && message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST)
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
}

// Posted to the child window under the point. JUCE tells a double click by the time between two presses.
void Window::DoubleClick(int x, int y) {
    POINT point{x, y};
    const HWND target = ChildWindowFromPoint(native->window, point);
    // Mouse messages carry coordinates relative to the window that receives them.
    MapWindowPoints(native->window, target, &point, 1);
    const LPARAM position = MAKELPARAM(point.x, point.y);
    for (int click = 0; click < 2; ++click) {
        PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, position);
        PostMessageW(target, WM_LBUTTONUP, 0, position);
    }
}

void Window::Type(const juce::String& text) {
    const HWND focus = GetFocus();
    if (focus == nullptr)
        throw std::runtime_error("no window has the keyboard focus");
    const auto press = [focus](WPARAM key) {
        const LPARAM scanCode = static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC)) << 16;
        PostMessageW(focus, WM_KEYDOWN, key, 1 | scanCode);
        // Bits 30 and 31 mark a key that was down and is now released.
        PostMessageW(focus, WM_KEYUP, key, 1 | scanCode | (LPARAM{3} << 30));
    };
    for (const juce::juce_wchar character : text)
        press(LOBYTE(VkKeyScanW(static_cast<WCHAR>(character))));
    press(VK_RETURN);
}

juce::Image Window::Capture() const {
    RECT area;
    GetClientRect(native->window, &area);
    const int width = area.right, height = area.bottom;
    BITMAPINFO format{};
    // The negative height puts the top row first, and 32-bit pixels need no row padding, so y *
    // width + x finds a pixel.
    format.bmiHeader = {sizeof format.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};

    // These flags do not ask to clip children, so the editor's pixels are copied despite
    // WS_CLIPCHILDREN.
    const HDC screen = GetDCEx(native->window, nullptr, DCX_CACHE), copy = CreateCompatibleDC(screen);
    void* pixels = nullptr;
    const HBITMAP bitmap = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &pixels, nullptr, 0);
    SelectObject(copy, bitmap);
    BitBlt(copy, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    // GDI may batch the copy; it must finish before the pixels are read directly.
    GdiFlush();

    juce::Image image(juce::Image::RGB, width, height, false, juce::SoftwareImageType());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelAt(x, y, juce::Colour(0xFF000000 | static_cast<juce::uint32*>(pixels)[y * width + x]));
    // A bitmap cannot be deleted while a device context has it selected, so the context goes
    // first.
    DeleteDC(copy);
    DeleteObject(bitmap);
    ReleaseDC(native->window, screen);
    return image;
}

} // namespace Quarnel::Hosting
