/*
 * Reads one pixel of the root window through an Xlib connection opened and closed on each call; a
 * failed open or capture leaves read false.
 */
#include "screen_pixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace zov::testing {

ScreenPixel screenPixel(int x, int y) {
    ScreenPixel pixel;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return pixel;
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image) {
        const unsigned long value = XGetPixel(image, 0, 0);
        // A 24-bit true-colour screen, as the test session's X server has.
        pixel = {true, static_cast<int>(value >> 16 & 0xFF), static_cast<int>(value >> 8 & 0xFF),
                 static_cast<int>(value & 0xFF)};
        // Frees the image before the display closes.
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return pixel;
}

} // namespace zov::testing
