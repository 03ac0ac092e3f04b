/*
 * Reads and writes the EWMH strut properties of X11 windows through xcb. reservedByOthers walks
 * the managed clients from the top and, for each edge, keeps the largest width any of them
 * reserves. It prefers _NET_WM_STRUT_PARTIAL and falls back to _NET_WM_STRUT. reserveEdge builds
 * the twelve partial fields from a bar rectangle and also writes the first four as the plain
 * strut; releaseEdge deletes both properties. Each returns without effect when there is no
 * connection.
 */
#include "x11_struts.h"

#include "x11_connection.h"
#include "x11_window_stack.h"

#include <algorithm>
#include <vector>

namespace zov::x11 {
namespace {

// The twelve cardinals of _NET_WM_STRUT_PARTIAL: the four widths, then the start and end of
// each along its edge.
enum StrutField {
    kLeft,
    kRight,
    kTop,
    kBottom,
    kLeftStartY,
    kLeftEndY,
    kRightStartY,
    kRightEndY,
    kTopStartX,
    kTopEndX,
    kBottomStartX,
    kBottomEndX,
    kStrutFields
};

} // namespace

EdgeReservation reservedByOthers(std::span<const std::uint32_t> excluded) {
    EdgeReservation reserved;
    xcb_connection_t* c = connection();
    if (!c) return reserved;
    const xcb_atom_t partial = atom(c, "_NET_WM_STRUT_PARTIAL");
    const xcb_atom_t plain = atom(c, "_NET_WM_STRUT");
    for (const WindowId window : clientsFromTop()) {
        if (std::find(excluded.begin(), excluded.end(), window) != excluded.end()) continue;
        std::vector<std::uint32_t> strut = listProperty(c, window, partial);
        // A partial strut with fewer than four values counts as absent, so the plain property is
        // tried instead.
        if (strut.size() < 4) strut = listProperty(c, window, plain);
        if (strut.size() < 4) continue;
        // Taking the maximum rather than the sum means two bars on the same edge reserve only the
        // wider one.
        reserved.left = std::max(reserved.left, static_cast<int>(strut[kLeft]));
        reserved.right = std::max(reserved.right, static_cast<int>(strut[kRight]));
        reserved.top = std::max(reserved.top, static_cast<int>(strut[kTop]));
        reserved.bottom = std::max(reserved.bottom, static_cast<int>(strut[kBottom]));
    }
    return reserved;
}

void reserveEdge(std::uint32_t window, ScreenEdge edge, const QRect& bar, QSize screen) {
    xcb_connection_t* c = connection();
    if (!c) return;
    std::vector<std::uint32_t> strut(kStrutFields, 0);
    // Negative values are clamped to zero because the fields are unsigned cardinals; start + 1 is
    // the matching end field, since the enum lists each start just before its end.
    const auto set = [&strut](StrutField width, int value, StrutField start, int from, int to) {
        strut[width] = static_cast<std::uint32_t>(std::max(value, 0));
        strut[start] = static_cast<std::uint32_t>(std::max(from, 0));
        strut[start + 1] = static_cast<std::uint32_t>(std::max(to, 0));
    };
    switch (edge) {
    // For example, a bar at x 0, width 40, top 100 and height 200 reserves 40 from the left edge,
    // from 100 to 299, since QRect::bottom() is top + height - 1.
    case ScreenEdge::left:
        set(kLeft, bar.left() + bar.width(), kLeftStartY, bar.top(), bar.bottom());
        break;
    // The width is measured in from the screen's right edge: on a 1920-wide screen, a bar starting
    // at x 1870 reserves 50.
    case ScreenEdge::right:
        set(kRight, screen.width() - bar.left(), kRightStartY, bar.top(), bar.bottom());
        break;
    case ScreenEdge::top:
        set(kTop, bar.top() + bar.height(), kTopStartX, bar.left(), bar.right());
        break;
    case ScreenEdge::bottom:
        set(kBottom, screen.height() - bar.top(), kBottomStartX, bar.left(), bar.right());
        break;
    }
    setListProperty(c, window, atom(c, "_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, strut);
    strut.resize(4); // older window managers read the widths alone
    setListProperty(c, window, atom(c, "_NET_WM_STRUT"), XCB_ATOM_CARDINAL, strut);
    // Flushing sends the property changes now rather than at the next request.
    xcb_flush(c);
}

void releaseEdge(std::uint32_t window) {
    xcb_connection_t* c = connection();
    if (!c) return;
    xcb_delete_property(c, window, atom(c, "_NET_WM_STRUT_PARTIAL"));
    xcb_delete_property(c, window, atom(c, "_NET_WM_STRUT"));
    xcb_flush(c);
}

} // namespace zov::x11
