// What a command area may learn of the host's windows as the user handles them. The motion
// area, for one, stops a window that is pressed and throws one whose drag ends. An area
// registers with Desktop::listen when its state is made, so an area a script never uses costs
// nothing here.
#pragma once

#include <QPoint>

namespace zov {

class WindowListener {
public:
    virtual ~WindowListener() = default;

    // A window was made in slot `index`.
    virtual void windowMade(int /*index*/) {}
    // The window in slot `index` is closing; its slot is still filled.
    virtual void windowClosing(int /*index*/) {}
    // The left button went down on a movable window.
    virtual void movablePressed(int /*index*/) {}
    // The left button came up on a movable window that moved since the press; `cursorBefore`
    // is the cursor position two mouse moves before the release, `cursor` where it is now.
    virtual void dragEnded(int /*index*/, QPoint /*cursorBefore*/, QPoint /*cursor*/) {}
};

} // namespace zov
