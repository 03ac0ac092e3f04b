// One entry of the window table: the window object and every per-window field that commands
// and input handlers read or set. Index 0 is the main window; script windows use 1 to 254.
#pragma once

#include "bitmap.h"

#include <optional>
#include <string>

namespace zov {

class TzovEngineWin;

inline constexpr int kWindowSlots = 255;

// The buttons of a framed window's title bar.
struct BorderIcons {
    bool systemMenu = true; // the window menu and the close button
    bool minimize = true;
    bool maximize = true;
    bool help = false;
};

struct WindowSlot {
    TzovEngineWin* form = nullptr; // null when the slot is free
    std::optional<std::string> groupName;
    int parentIndex = -1;
    Bitmap backBitmap; // the drawing surface, painted onto the window; null pixels: none yet

    bool movable = false;
    int moveAxis = 0; // 0 both axes, 1 horizontal only, 2 vertical only
    bool canGoOut = false;
    bool closeOnEscape = false;
    bool closeOnRightClick = false;
    bool enginePositioned = true; // the idle pass moves the window to posX/posY
    float posX = 0;               // hundredths of a pixel
    float posY = 0;

    bool dragging = false;
    int grabX = 0;
    int grabY = 0;
    bool mouseInside = false;
    int lastKey = 0;
    int lastChar = 0;

    // Frame and stacking; the window's flags are computed from them (window_flags.h).
    int borderStyle = 1; // 0 dialog, 1 none, 2 single, 3 sizeable, 4 sizeable tool, 5 tool
    BorderIcons borderIcons;
    int formStyle = 0; // 0 normal, 1 and 2 (multiple-document styles), 3 stay on top
    bool stayOnTop = false;
    bool clickThrough = false; // the mouse goes through the window to what lies below

    // The script timer ("window:timer"): it ticks while enabled with a positive delay.
    bool timerEnabled = false;
    int timerDelay = 1000;
};

} // namespace zov
