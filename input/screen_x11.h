// The X screen in device pixels: its monitors as RandR tells them, the work area the window
// manager publishes, and the pixels shown on it. Xlib stays in screen_x11.cpp.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace zov::x11 {

struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ScreenRect&) const = default;
};

// The whole X screen (the root window); 0 by 0 without a display.
ScreenRect rootArea();

// The monitors in the order scripts number them: the primary one first, then the others as the
// X server lists them. The whole screen is the one monitor when RandR tells of none.
std::vector<ScreenRect> monitors();

// The work area of the current desktop (_NET_WORKAREA), nothing when the window manager
// publishes none.
std::optional<ScreenRect> workArea();

// Reads the pixels shown in `area`, which lies inside the root window, into rows of 0xFFRRGGBB
// values `stride` values apart. False when the server refuses.
bool readRootPixels(ScreenRect area, std::uint32_t* pixels, int stride);

} // namespace zov::x11
