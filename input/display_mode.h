// Display modes of the primary monitor through RandR: a switch to a mode its output offers, and
// the way back to the mode it had. Xlib stays in display_mode.cpp.
#pragma once

namespace zov::x11 {

// The mode a monitor had before the engine first switched it.
struct SavedMode {
    unsigned long crtc = 0; // 0: nothing switched
    unsigned long mode = 0;
};

// Switches the primary monitor to a mode of width by height that its output offers, growing or
// shrinking the screen with it. The first switch records the mode it leaves in `original`.
// False, with nothing changed, when the output offers no such mode or the server refuses.
bool switchMode(int width, int height, SavedMode& original);

// Puts the recorded mode back, when a switch recorded one, and forgets it.
void restoreMode(SavedMode& original);

} // namespace zov::x11
