/*
 * Reads the screen's geometry and pixels from the X server. rootArea asks the server for the root
 * window's size, and monitors falls back on it when RandR lists no monitor. workArea reads the
 * window manager's root properties through the xcb connection. readRootPixels copies a root-window
 * rectangle into opaque 32-bit words, with channelShift and channel bringing each colour mask down
 * to eight bits.
 */
#include "screen_x11.h"

#include "x11_connection.h"
#include "x11_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
#include <algorithm>
#include <bit>
#include <memory>

namespace zov::x11 {
namespace {

struct ImageDeleter {
    void operator()(XImage* image) const { XDestroyImage(image); }
};

// The shift that brings a channel of `mask` down to its lowest eight bits.
int channelShift(unsigned long mask) {
    // Example: mask 0xFF0000 gives 16 + 8 - 8 = 16. A 5-bit mask 0x1F gives 0 + 5 - 8 = -3, a
    // shift left that puts its bits at the top of the byte.
    return mask ? std::countr_zero(mask) + std::popcount(mask) - 8 : 0;
}

std::uint32_t channel(unsigned long pixel, unsigned long mask, int shift) {
    const unsigned long value = pixel & mask;
    return static_cast<std::uint32_t>((shift >= 0 ? value >> shift : value << -shift) & 0xFF);
}

} // namespace

ScreenRect rootArea() {
    Display* connection = display();
    if (!connection) return {};
    // Asked of the server: Xlib's own record of the size is not updated while the toolkit reads
    // the connection's events.
    Window root = None;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(connection, DefaultRootWindow(connection), &root, &x, &y, &width, &height,
                      &border, &depth))
        return {};
    // The origin is always 0, 0, since the root window covers the whole screen.
    return {0, 0, static_cast<int>(width), static_cast<int>(height)};
}

std::vector<ScreenRect> monitors() {
    Display* connection = display();
    std::vector<ScreenRect> list;
    int count = 0;
    int eventBase = 0;
    int errorBase = 0;
    if (connection && XRRQueryExtension(connection, &eventBase, &errorBase)) {
        const std::unique_ptr<XRRMonitorInfo, decltype(&XRRFreeMonitors)> found(
            XRRGetMonitors(connection, DefaultRootWindow(connection), True, &count),
            &XRRFreeMonitors);
        for (int i = 0; found && i < count; ++i) {
            const XRRMonitorInfo& monitor = found.get()[i];
            const ScreenRect rect{monitor.x, monitor.y, monitor.width, monitor.height};
            // Only active monitors are listed, and a primary one goes to the front, so front() is
            // the primary monitor whenever RandR flags one.
            if (monitor.primary)
                list.insert(list.begin(), rect);
            else
                list.push_back(rect);
        }
    }
    // The list is never empty: without RandR monitors it holds the root area, which may be all
    // zero.
    if (list.empty()) list.push_back(rootArea());
    return list;
}

std::optional<ScreenRect> workArea() {
    xcb_connection_t* c = connection();
    if (!c) return std::nullopt;
    const xcb_window_t root = rootWindow(c);
    const std::vector<std::uint32_t> areas = listProperty(c, root, atom(c, "_NET_WORKAREA"));
    const std::vector<std::uint32_t> current =
        listProperty(c, root, atom(c, "_NET_CURRENT_DESKTOP"));
    std::size_t desktop = current.empty() ? 0 : current[0];
    if (areas.size() < 4) return std::nullopt;
    // _NET_WORKAREA holds four values per desktop, and an index past the end falls back to desktop
    // 0. Example: eight values with desktop 2 give 12 > 8, so the first four are used.
    if ((desktop + 1) * 4 > areas.size()) desktop = 0;
    const std::uint32_t* area = areas.data() + desktop * 4;
    return ScreenRect{static_cast<int>(area[0]), static_cast<int>(area[1]),
                      static_cast<int>(area[2]), static_cast<int>(area[3])};
}

bool readRootPixels(ScreenRect area, std::uint32_t* pixels, int stride) {
    Display* connection = display();
    if (!connection || area.width <= 0 || area.height <= 0) return false;
    const std::unique_ptr<XImage, ImageDeleter> image(XGetImage(
        connection, DefaultRootWindow(connection), area.left, area.top,
        static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), AllPlanes, ZPixmap));
    if (!image) return false;
    const int redShift = channelShift(image->red_mask);
    const int greenShift = channelShift(image->green_mask);
    const int blueShift = channelShift(image->blue_mask);
    for (int y = 0; y < area.height; ++y) {
        // stride counts 32-bit words, not bytes, so rows may be padded.
        std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < area.width; ++x) {
            const unsigned long pixel = XGetPixel(image.get(), x, y);
            // Alpha is set opaque; red, green and blue land in bits 16, 8 and 0.
            row[x] = 0xFF000000u | channel(pixel, image->red_mask, redShift) << 16 |
                     channel(pixel, image->green_mask, greenShift) << 8 |
                     channel(pixel, image->blue_mask, blueShift);
        }
    }
    return true;
}

} // namespace zov::x11
