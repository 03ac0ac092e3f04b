// Bits per pixel of a bitmap. The pixels stay 32-bit RGB; a smaller depth reduces their colours
// to what that many bits hold, so that drawing and saving see the same colours.
#pragma once

#include "bitmap.h"

namespace zov {

// 1, 4, 8, 15, 16, 24 or 32.
bool isPixelDepth(int depth);

// The pixels in the Qt format that stores `depth` bits per pixel: Mono (black and white),
// Indexed8 with the 16 standard colours (4), Indexed8 with at most 256 colours of its own (8),
// RGB555 (15), RGB16 (16: 5, 6 and 5 bits), BGR888 (24) or RGB32 (32). Colours are mapped to
// the nearest the format holds, without dithering.
QImage imageAtDepth(const QImage& pixels, int depth);

// Reduces the bitmap's colours to `depth` bits per pixel and records the depth.
void setPixelDepth(Bitmap& bitmap, int depth);

} // namespace zov
