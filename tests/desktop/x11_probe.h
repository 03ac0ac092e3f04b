// An outside look at the X display: a connection of its own that reads what the X server and
// the window manager hold about windows, and makes windows as another program would.
#pragma once

#include <QRect>
#include <QSize>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct xcb_connection_t;

namespace zov::testing {

class X11Probe {
public:
    X11Probe();
    ~X11Probe();
    X11Probe(const X11Probe&) = delete;
    X11Probe& operator=(const X11Probe&) = delete;

    // The managed windows from the bottom of the stack to its top (_NET_CLIENT_LIST_STACKING).
    std::vector<std::uint32_t> stacking();
    // True when `lower` is below `upper` in the window manager's stacking.
    bool isBelow(std::uint32_t lower, std::uint32_t upper);
    // The names of the atoms in an atom-list property, such as "_NET_WM_STATE".
    std::vector<std::string> atomNames(std::uint32_t window, const char* property);
    bool hasAtom(std::uint32_t window, const char* property, const char* atom);
    std::string title(std::uint32_t window);  // _NET_WM_NAME
    std::string wmName(std::uint32_t window); // WM_NAME
    bool viewable(std::uint32_t window);
    // The smallest and largest sizes the window allows (WM_NORMAL_HINTS), when it sets both.
    std::optional<std::pair<QSize, QSize>> sizeLimits(std::uint32_t window);
    // The rectangles of the window's bounding shape (what is drawn) or its input shape (what
    // takes the mouse), as the X server holds them.
    std::vector<QRect> shapeRectangles(std::uint32_t window, bool input = false);
    // A 32-bit CARDINAL property of the window, when it has one.
    std::optional<std::uint32_t> cardinal(std::uint32_t window, const char* property);
    // Every item of a 32-bit CARDINAL property; empty when the window has none.
    std::vector<std::uint32_t> cardinals(std::uint32_t window, const char* property);
    // The window that has the focus (_NET_ACTIVE_WINDOW), 0 when none has.
    std::uint32_t activeWindow();
    // The work area the window manager gives the first desktop (_NET_WORKAREA).
    QRect workArea();
    // Where the window is on the screen, and its size.
    QRect screenGeometry(std::uint32_t window);
    // The viewable windows of the process that the window manager does not manage: the icons a
    // system tray has taken in.
    std::vector<std::uint32_t> embeddedWindowsOf(std::uint32_t pid);
    // The window the window is a child of (the root window for a top-level one).
    std::uint32_t parent(std::uint32_t window);
    std::uint32_t root() const { return root_; }
    // The window that owns the selection (such as "_NET_SYSTEM_TRAY_S0"), 0 when none does.
    std::uint32_t selectionOwner(const char* selection);
    // Replaces a 32-bit CARDINAL property of the window.
    void setCardinals(std::uint32_t window, const char* property,
                      const std::vector<std::uint32_t>& items);
    // A mapped top-level window of this connection, with the title as _NET_WM_NAME and WM_NAME.
    std::uint32_t createWindow(const std::string& title);

private:
    std::uint32_t atom(const char* name);
    std::string text(std::uint32_t window, std::uint32_t property, std::uint32_t type);
    std::vector<std::uint32_t> items(std::uint32_t window, std::uint32_t property,
                                     std::uint32_t type);
    xcb_connection_t* connection_;
    std::uint32_t root_;
};

} // namespace zov::testing
