// The pixel operations behind copying, brushing, rotating and comparing bitmaps and the
// translucent shapes. They walk scan lines directly. Every operation stays inside its bitmaps:
// reads and writes that would fall outside are skipped.
#pragma once

#include "bitmap.h"

#include <array>
#include <cstdint>

namespace zov {

// Drawing parameters kept between statements.
struct DrawParameters {
    std::array<int, 4> deform{};                                     // D0..D3
    std::array<int, 10> effects{0, 1, 1, 100, 100, 100, 0, 0, 0, 2}; // E0..E9
    int compareX = 0; // where the last comparison found a difference
    int compareY = 0;
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// Growth stops short of sizes no script needs and no machine can hold: a bitmap is not grown
// beyond kMaxGrownSide pixels a side, nor at all when it would need more than kMaxGrownPixels
// pixels (512 MiB). Operations then clip to the bitmap as it is.
inline constexpr int kMaxGrownSide = 32767;
inline constexpr std::int64_t kMaxGrownPixels = std::int64_t{1} << 27;

// Gives the bitmap `depth` bits per pixel; its pixels become RGB32 when they are not (a null
// image becomes 1 by 1 black).
void convertBitmap(Bitmap& bitmap, int depth);

// Enlarges the bitmap to at least width by height, never shrinking it; content stays and the new
// area is white. The pixels become RGB32 as in convertBitmap.
void growBitmap(Bitmap& bitmap, int width, int height);

// growBitmap to the rectangle's right and bottom edges (x + w by y + h, summed without overflow).
void growToCover(Bitmap& bitmap, PixelRect area);

// The part of `area` inside a bitmap of `size` (from 0, 0), summed without overflow; empty (0 by
// 0 at the area's clamped corner) when they do not meet.
PixelRect partInside(PixelRect area, QSize size);

// Nearest-pixel copy of `from` in `source` onto `to` in `target`, with the deform shift and the
// column and row steps (E0 other than 0 writes 2 by 2 blocks).
void scaledCopy(Bitmap& source, Bitmap& target, PixelRect from, PixelRect to,
                const DrawParameters& parameters);

// Copy with per-channel opacity (E3..E5), the key colour (-1: the source's first pixel), the
// channel byte offsets (E6..E8) and the effect modes of E0.
void blendingCopy(Bitmap& source, Bitmap& target, PixelRect from, PixelRect to, bool useKey,
                  std::int64_t keyColour, const DrawParameters& parameters);

// The blending copy without growing either bitmap first: the walk is that of `from` and `to`,
// and the pixels it would read outside the source, or write outside the target, are left out.
// A source holding only a part of a larger picture is named by a `from` that begins before it.
void blendingCopyAsItIs(Bitmap& source, Bitmap& target, PixelRect from, PixelRect to, bool useKey,
                        std::int64_t keyColour, const DrawParameters& parameters);

// Blends `colour` into every pixel of `area` at `opacity` percent, clipped to the bitmap.
void translucentFill(Bitmap& target, PixelRect area, std::uint32_t colour, int opacity);

// Paints `colour` through one channel ('r', 'g' or 'b') of the mask at `strength` percent.
void brushPaint(Bitmap& mask, Bitmap& target, PixelRect from, int toX, int toY,
                std::uint32_t colour, int strength, char channel);

// A quarter turn of `source` into `target`, clockwise unless `counterClockwise`.
void quarterTurn(Bitmap& source, Bitmap& target, bool counterClockwise);

// The first pixel where `target` at `at` differs from `source` from (fromX, fromY), skipping
// source pixels of `ignoreColour`: its colour, with its column and row in the parameters'
// comparison point; -1 and (0, 0) when there is none.
std::int64_t compareBitmaps(Bitmap& source, Bitmap& target, PixelRect at, int fromX, int fromY,
                            std::uint32_t ignoreColour, DrawParameters& parameters);

} // namespace zov
