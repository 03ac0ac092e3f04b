// The pointer and the keys as the X server holds them, in device pixels, and input synthesised
// through XTest as if the user gave it. Xlib stays in pointer_x11.cpp.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace zov::x11 {

struct PointerState {
    int x = 0;
    int y = 0;
    unsigned int buttons = 0; // bit 0 the left button, 1 the middle one, 2 the right one
};

// Where the pointer is on the screen, and which buttons are down; all 0 without a display.
PointerState pointer();

// Moves the pointer to the point, kept on the screen.
void movePointer(int x, int y);

// A press or a release of a pointer button (1 left, 2 middle, 3 right), each as one XTest event;
// every event of the list reaches the server together.
struct ButtonEvent {
    unsigned int button;
    bool down;
};
void sendButtons(std::span<const ButtonEvent> events);

// The windows under the pointer, from the root window's child down to the deepest one.
std::vector<std::uint32_t> windowsUnderPointer();

// True when a key with one of these key symbols is down now.
bool anyKeyDown(std::span<const std::uint32_t> keySymbols);

} // namespace zov::x11
