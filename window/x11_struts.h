// Edges of the screen that windows reserve for themselves (EWMH struts): the window manager
// keeps other windows out of them and shrinks the work area by them. xcb stays in
// x11_struts.cpp.
#pragma once

#include <QRect>
#include <QSize>
#include <cstdint>
#include <span>

namespace zov::x11 {

enum class ScreenEdge { left, top, right, bottom };

// How far in from each edge of the screen the reserved parts reach.
struct EdgeReservation {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    bool operator==(const EdgeReservation&) const = default;
};

// What the managed windows reserve (_NET_WM_STRUT_PARTIAL, else _NET_WM_STRUT), leaving out
// the windows in `excluded`.
EdgeReservation reservedByOthers(std::span<const std::uint32_t> excluded);

// Reserves for `window` the part of the screen edge that `bar` covers, on a screen of `screen`
// size; replaces what the window reserved before.
void reserveEdge(std::uint32_t window, ScreenEdge edge, const QRect& bar, QSize screen);
// Gives back what the window reserved.
void releaseEdge(std::uint32_t window);

} // namespace zov::x11
