/*
 * Reads and drives the X display for a test through one Xlib connection, opened at construction
 * and used by every later call. Property reads go through one helper that copies the reply into
 * owned bytes, and `cardinals` turns 32-bit replies back into numbers. `windowOf` polls the window
 * manager's client list and matches each window's pid property. Pointer and key input is faked
 * through XTest and flushed at once, so it reaches the server before the caller sleeps or checks.
 */
#include "x_desktop.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <chrono>
#include <cstring>
#include <thread>

namespace zov::testing {
namespace {

using namespace std::chrono_literals;

// The header keeps the connection as a `void*`, so every use casts it back here.
Display* xDisplay(void* display) {
    return static_cast<Display*>(display);
}

// Windows of other programs come and go while they are looked at: a request about one that is
// gone fails, and the reply then reads as empty. Xlib's own handler would end the process.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

XDesktop::XDesktop() : display_(XOpenDisplay(nullptr)) {
    // The handler applies to the whole process, not just this connection, so failed requests on
    // other connections are ignored too.
    XSetErrorHandler(ignoreError);
}

XDesktop::~XDesktop() {
    if (display_) XCloseDisplay(xDisplay(display_));
}

XDesktop::Property XDesktop::property(unsigned long window, const char* name, const char* type) {
    Display* display = xDisplay(display_);
    Atom actualType;
    unsigned long count, after;
    unsigned char* data = nullptr;
    Property result;
    const Atom wanted = type ? XInternAtom(display, type, False) : AnyPropertyType;
    // The length limit counts 32-bit units, so at most 4096 items are read. On failure or no data,
    // the result keeps format 0 and empty bytes.
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 4096, False,
                           wanted, &actualType, &result.format, &count, &after, &data) != Success ||
        !data)
        return result;
    // Xlib hands 32-bit items over as longs.
    const std::size_t size = result.format == 32   ? count * sizeof(long)
                             : result.format == 16 ? count * sizeof(short)
                                                   : count;
    // With format 32, three items and 8-byte longs, size is 24. This keeps whole longs, which
    // `cardinals` copies back unchanged.
    result.bytes.assign(reinterpret_cast<const char*>(data), size);
    result.count = count;
    XFree(data);
    return result;
}

// Only 32-bit properties are accepted. The byte count is `count * sizeof(long)`, so the copy fills
// the vector exactly.
std::vector<unsigned long> XDesktop::cardinals(unsigned long window, const char* name) {
    const Property found = property(window, name, nullptr);
    if (found.format != 32) return {};
    std::vector<unsigned long> items(found.count);
    std::memcpy(items.data(), found.bytes.data(), found.bytes.size());
    return items;
}

// A window matches only if it has exactly one `_NET_WM_PID` value equal to `pid` and is viewable.
// A failed attributes request returns 0, so that window is skipped.
std::uint32_t XDesktop::windowOf(pid_t pid) {
    Display* display = xDisplay(display_);
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
        for (const auto window : cardinals(DefaultRootWindow(display), "_NET_CLIENT_LIST")) {
            const auto owner = cardinals(window, "_NET_WM_PID");
            XWindowAttributes attributes;
            if (owner.size() == 1 && owner[0] == static_cast<unsigned long>(pid) &&
                XGetWindowAttributes(display, window, &attributes) &&
                attributes.map_state == IsViewable)
                return static_cast<std::uint32_t>(window);
        }
        std::this_thread::sleep_for(20ms);
    }
    return 0;
}

std::string XDesktop::title(std::uint32_t window) {
    return property(window, "_NET_WM_NAME", "UTF8_STRING").bytes;
}

ScreenArea XDesktop::clientArea(std::uint32_t window) {
    Display* display = xDisplay(display_);
    XWindowAttributes attributes{};
    // The attributes are zeroed first, so a failed request leaves width and height at 0.
    XGetWindowAttributes(display, window, &attributes);
    ScreenArea area;
    Window child;
    // Mapping the window's origin into root coordinates gives its inside top-left on screen,
    // excluding any frame.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &area.left, &area.top,
                          &child);
    area.width = attributes.width;
    area.height = attributes.height;
    return area;
}

void XDesktop::movePointer(int x, int y) {
    // Screen -1 means the screen the pointer is on.
    XTestFakeMotionEvent(xDisplay(display_), -1, x, y, CurrentTime);
    XFlush(xDisplay(display_));
}

void XDesktop::button(unsigned int number, bool down) {
    XTestFakeButtonEvent(xDisplay(display_), number, down ? True : False, CurrentTime);
    XFlush(xDisplay(display_));
}

void XDesktop::click(int x, int y) {
    movePointer(x, y);
    // The pause lets the move take effect before the button goes down.
    std::this_thread::sleep_for(50ms);
    button(1, true);
    button(1, false);
}

void XDesktop::pressEscape() {
    pressKey("Escape");
}

void XDesktop::pressKey(const char* name) {
    Display* display = xDisplay(display_);
    // An unknown name gives NoSymbol and keycode 0.
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(name));
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
}

void XDesktop::drag(int x, int y, int dx, int dy) {
    movePointer(x, y);
    button(1, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (int step = 1; step <= 10; ++step) {
        // The integer division truncates. For dx 15, step 1 moves 1, step 10 moves 15, and for -15
        // step 1 moves -1, so the last step always lands exactly on x + dx.
        movePointer(x + dx * step / 10, y + dy * step / 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    button(1, false);
}

} // namespace zov::testing
