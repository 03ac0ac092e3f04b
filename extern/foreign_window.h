// Top-level windows of any program on the display, as the window manager presents them (EWMH and
// ICCCM): found by title, read (title, place and size with the frame, state, program file) and
// steered (activated, closed). A window id that names no window is answered like a window that
// has nothing to tell, never with an X error. xcb stays in foreign_window.cpp.
#pragma once

#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>

namespace zov::x11 {

using WindowId = std::uint32_t;

// The first top-level window whose title is exactly `title`: the managed ones from the top of the
// stack down, then those the window manager does not manage (not shown yet, or never shown). An
// empty `windowClass` takes any class, else it must equal one of the two names of WM_CLASS.
std::optional<WindowId> findTopLevel(const QString& title, const QString& windowClass = {});

// False for 0 and for an id that names no window.
bool windowExists(WindowId window);

// The window's title (_NET_WM_NAME, else WM_NAME); empty for a bad id.
QString windowTitle(WindowId window);

// Where the user sees the window on the screen and its size, the frame the window manager drew
// around it included (_NET_FRAME_EXTENTS); nothing for a bad id.
std::optional<QRect> outerGeometry(WindowId window);

// Minimised: WM_STATE says iconic or _NET_WM_STATE holds _NET_WM_STATE_HIDDEN.
bool isIconic(WindowId window);

// Mapped and viewable, or minimised (a minimised window keeps being shown in the task bar).
bool isShown(WindowId window);

// The top-level window under a point of the screen, through the stacking order and the windows'
// shapes: a program's window when the point is on it or on its frame, the root window where no
// window is, nothing outside the screen.
std::optional<WindowId> windowAtPoint(int x, int y);

// The file of the program that owns the window, from _NET_WM_PID and /proc; empty when the
// window does not name its process or that process runs on another machine.
QString programFile(WindowId window);

// Asks the window manager to restore (when minimised), raise and focus the window.
void activate(WindowId window);

// Asks the window manager to close the window, as its close button does.
void requestClose(WindowId window);

// The window that has the focus, as the window manager reports it (_NET_ACTIVE_WINDOW); 0 when
// none has.
WindowId activeWindow();

// The root window, the desktop behind every window.
WindowId desktopWindow();

} // namespace zov::x11
