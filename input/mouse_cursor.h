// The pointer's look over the engine's windows: a shape for the whole application, which wins
// over each window's own, the shape loaded from a cursor file, and whether the pointer shows.
#pragma once

#include <QCursor>
#include <optional>
#include <string_view>

namespace zov {

// The state of the mouse command (stateOf<MouseState>).
struct MouseState {
    std::optional<QCursor> applicationShape; // none: each window shows its own
    std::optional<QCursor> userDefined;      // loaded by `mouse load`
    // The pointer hides over the engine's windows while the count is below 0; each `visible`
    // call counts one up or down, as the system's own count does.
    int shownCount = 0;
    bool overriding = false; // the application shape, or the hidden pointer, is in force
    int rightClickMode = 0;  // how embedded web pages treat a right click
};

// The cursor a shape name stands for: "normal" and the names the table does not hold are the
// default arrow (none: the window system's default), "userdefined" without a loaded shape too.
std::optional<QCursor> cursorOfName(std::string_view name, const MouseState& state);

// Puts the application shape and the pointer's visibility in force.
void applyApplicationCursor(MouseState& state);

} // namespace zov
