// Stacking of top-level windows through the X server and the window manager (EWMH), and the
// search among the windows of every program on the display. xcb stays in x11_window_stack.cpp.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

struct xcb_connection_t;

namespace zov::x11 {

using WindowId = std::uint32_t;

// Places `window` directly below `sibling`: through the window manager (_NET_RESTACK_WINDOW)
// when it offers that, else with a restack request to the X server.
void restackBelow(WindowId window, WindowId sibling);

// Keeps `window` above the windows that do not stay on top (_NET_WM_STATE_ABOVE), or stops
// doing so. The state is written on an unmapped window, which is what a window manager reads
// when it maps one, and asked of the window manager, which is what counts for a mapped window.
void keepAbove(WindowId window, bool above);

// Ask the window manager to iconify a mapped window, and to maximize it or stop doing so. The
// toolkit asks too, but only once it has seen the window mapped: a state changed right after
// showing would otherwise be lost.
void iconify(WindowId window);
void maximize(WindowId window, bool on);

// Lets the mouse through the frame the window manager put around `window`, or stops doing so.
// The toolkit empties the window's own input shape; a window manager that does not pass that on
// to its frame would still take the clicks there.
void passInputThroughFrame(WindowId window, bool through);

// The windows the window manager manages, from the topmost down (_NET_CLIENT_LIST_STACKING,
// else _NET_CLIENT_LIST); empty without a window manager.
std::vector<WindowId> clientsFromTop();

// A text property of 8-bit items, read as UTF-8 or as Latin-1; nothing when the window has none.
std::optional<QString> textProperty(xcb_connection_t* c, WindowId window, std::uint32_t property,
                                    bool utf8);

// The title of any window: _NET_WM_NAME (UTF-8), else WM_NAME (Latin-1); empty when it has none.
QString titleOf(xcb_connection_t* c, WindowId window);

// The first of clientsFromTop whose title (_NET_WM_NAME, else WM_NAME) equals `title`,
// ignoring case.
std::optional<WindowId> findClientByTitle(const QString& title);

// True when a compositing manager runs on the screen (it owns _NET_WM_CM_S0): only then do
// translucent windows show as translucent.
bool compositorRunning();

} // namespace zov::x11
