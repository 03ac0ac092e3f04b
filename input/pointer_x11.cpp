/*
 * Queries and drives the pointer and keyboard through the Xlib display. Each function gives an
 * empty or neutral result when no display is open. Coordinates are those of the default root
 * window, and button events need the XTest extension.
 */
#include "pointer_x11.h"

#include "screen_x11.h"
#include "x11_display.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <algorithm>

namespace zov::x11 {

PointerState pointer() {
    Display* connection = display();
    if (!connection) return {};
    Window root = None;
    Window child = None;
    int x = 0, y = 0, windowX = 0, windowY = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(connection, DefaultRootWindow(connection), &root, &child, &x, &y, &windowX,
                       &windowY, &mask))
        return {}; // the pointer is on another screen
    // X numbers the buttons 1 left, 2 middle, 3 right; they land on bits 0, 1 and 2 in that order.
    const unsigned int buttons = (mask & Button1Mask ? 1u : 0u) | (mask & Button2Mask ? 2u : 0u) |
                                 (mask & Button3Mask ? 4u : 0u);
    return {x, y, buttons};
}

void movePointer(int x, int y) {
    Display* connection = display();
    if (!connection) return;
    // The protocol carries 16-bit coordinates: larger ones would wrap round, not stop at the edge.
    const ScreenRect root = rootArea();
    // The max with 0 keeps the range valid when the root size reads as 0.
    x = std::clamp(x, 0, std::max(root.width - 1, 0));
    y = std::clamp(y, 0, std::max(root.height - 1, 0));
    XWarpPointer(connection, None, DefaultRootWindow(connection), 0, 0, 0, 0, x, y);
    XSync(connection, False); // the pointer is there when the next statement reads it
}

void sendButtons(std::span<const ButtonEvent> events) {
    Display* connection = display();
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!connection || !XTestQueryExtension(connection, &eventBase, &errorBase, &major, &minor))
        return;
    for (const ButtonEvent& event : events)
        XTestFakeButtonEvent(connection, event.button, event.down ? True : False, CurrentTime);
    // Flushed, not synced: the events are sent, but the call does not wait for the server.
    XFlush(connection);
}

std::vector<std::uint32_t> windowsUnderPointer() {
    Display* connection = display();
    std::vector<std::uint32_t> windows;
    if (!connection) return windows;
    Window window = DefaultRootWindow(connection);
    // Each query names the child of the current window that holds the pointer. Descending until
    // none is left gives the chain down to the deepest window.
    for (;;) {
        Window root = None;
        Window child = None;
        int x = 0, y = 0, windowX = 0, windowY = 0;
        unsigned int mask = 0;
        if (!XQueryPointer(connection, window, &root, &child, &x, &y, &windowX, &windowY, &mask) ||
            child == None)
            return windows;
        windows.push_back(static_cast<std::uint32_t>(child));
        window = child;
    }
}

bool anyKeyDown(std::span<const std::uint32_t> keySymbols) {
    Display* connection = display();
    if (!connection || keySymbols.empty()) return false;
    // One bit per keycode. Example: keycode 38 is bit 38 % 8 = 6 of byte 38 / 8 = 4.
    char keys[32] = {};
    XQueryKeymap(connection, keys);
    return std::any_of(keySymbols.begin(), keySymbols.end(), [&](std::uint32_t symbol) {
        const KeyCode code = XKeysymToKeycode(connection, symbol);
        // Code 0 means no key produces the symbol, so it never counts as down.
        return code != 0 && (keys[code / 8] & (1 << (code % 8))) != 0;
    });
}

} // namespace zov::x11
