// Pixels of the X screen as shown, read back from the X server. Xlib stays in
// screen_pixels.cpp.
#pragma once

#include <cstdint>

namespace zov::testing {

// The colour 0xRRGGBB shown at the screen point, or nothing when the display cannot be read.
struct ScreenPixel {
    bool read = false;
    int red = 0;
    int green = 0;
    int blue = 0;
};
ScreenPixel screenPixel(int x, int y);

} // namespace zov::testing
