/*
 * Pixel operations on bitmaps: growing, scaled and doubled copies, translucent fills, brush
 * painting through a mask, quarter turns and comparison. Each operation first calls convertBitmap,
 * which records a depth of 24 or 32 but always leaves Format_RGB32 pixels, so every loop steps
 * four bytes per pixel whatever the depth. The copying, painting, turning and comparing operations
 * grow their bitmaps through growTo, which keeps the old pixels at the top left, fills the rest
 * white and never shrinks. scaledCopy clips its rows and columns through CopyWalk, the others
 * through clampedSpan.
 */
#include "image_transforms.h"

#include "copy_walk.h"
#include "pixel_bytes.h"

#include <algorithm>
#include <cstring>

namespace zov {
namespace {

constexpr QRgb kOpaqueWhite = 0xFFFFFFFF;
constexpr QRgb kOpaqueBlack = 0xFF000000;
constexpr QRgb kColourBits = 0x00FFFFFF;

void growTo(Bitmap& bitmap, std::int64_t width, std::int64_t height) {
    // An empty bitmap (a window's back bitmap before anything is drawn on it) keeps nothing: it
    // grows into white, without the black pixel of a fresh one.
    const bool empty = bitmap.pixels.isNull();
    convertBitmap(bitmap, bitmap.depth);
    const QImage& old = bitmap.pixels;
    const std::int64_t keptWidth = empty ? 1 : old.width();
    const std::int64_t keptHeight = empty ? 1 : old.height();
    // Never smaller than the current size and never more than kMaxGrownSide per side: a 100 by 50
    // bitmap asked for 80 by 200 becomes 100 by 200.
    const std::int64_t newWidth =
        std::max<std::int64_t>(keptWidth, std::min<std::int64_t>(width, kMaxGrownSide));
    const std::int64_t newHeight =
        std::max<std::int64_t>(keptHeight, std::min<std::int64_t>(height, kMaxGrownSide));
    // For an empty bitmap, a request of at most 1 by 1 ends here and leaves the black 1 by 1
    // image.
    if (newWidth == old.width() && newHeight == old.height()) return;
    // A size over kMaxGrownPixels leaves the bitmap unchanged, and callers clip to whatever size
    // it has.
    if (newWidth * newHeight > kMaxGrownPixels) return;
    QImage grown(static_cast<int>(newWidth), static_cast<int>(newHeight), QImage::Format_RGB32);
    if (grown.isNull()) return; // out of memory: the bitmap stays as it is
    grown.fill(kOpaqueWhite);
    if (!empty) {
        const auto from = readableRows(old);
        const auto to = writableRows(grown);
        // Rows are copied one at a time because the wider image has a longer stride; only the old
        // width of each row is copied.
        for (std::int64_t y = 0; y < from.height; ++y)
            std::memcpy(to.row(y), from.row(y), static_cast<std::size_t>(from.width) * 4);
    }
    grown.setDotsPerMeterX(old.dotsPerMeterX());
    grown.setDotsPerMeterY(old.dotsPerMeterY());
    bitmap.pixels = std::move(grown);
}

// Copies the source columns sx + u, for the cursor's columns u, onto columns dx + u of one row.
void copyRowStraight(QRgb* targetRow, const QRgb* sourceRow, std::int64_t sourceWidth,
                     const PixelRect& from, const PixelRect& to, const ColumnCursor& columns) {
    // Cut so that source columns stay within 0 .. sourceWidth - 1: from.x = -3 moves the first
    // column to 3. The cursor's range already keeps the target side in bounds.
    const std::int64_t first = std::max(columns.first(), -std::int64_t{from.x});
    const std::int64_t end = std::min(columns.end(), sourceWidth - from.x);
    if (first >= end) return;
    std::memcpy(targetRow + to.x + first, sourceRow + from.x + first,
                static_cast<std::size_t>(end - first) * sizeof(QRgb));
}

// The first of the rows or columns 0 .. count - 1 that is at least each of `lowest`, and the end
// of those below each of `ends`.
struct Span {
    std::int64_t first;
    std::int64_t end;
};
Span clampedSpan(std::int64_t count, std::initializer_list<std::int64_t> lowest,
                 std::initializer_list<std::int64_t> ends) {
    // Count 10, lowest {-2, 5} and ends {8, 20} give first 5 and end 8. First may reach or pass
    // end, which callers treat as empty.
    return {std::max<std::int64_t>(0, std::max(lowest)), std::min(count, std::min(ends))};
}

} // namespace

void convertBitmap(Bitmap& bitmap, int depth) {
    bitmap.depth = depth;
    if (bitmap.pixels.isNull()) {
        bitmap.pixels = QImage(1, 1, QImage::Format_RGB32);
        bitmap.pixels.fill(kOpaqueBlack);
    } else if (bitmap.pixels.format() != QImage::Format_RGB32) {
        bitmap.pixels.convertTo(QImage::Format_RGB32);
    }
}

void growBitmap(Bitmap& bitmap, int width, int height) {
    growTo(bitmap, width, height);
}

void growToCover(Bitmap& bitmap, PixelRect area) {
    growTo(bitmap, std::int64_t{area.x} + area.w, std::int64_t{area.y} + area.h);
}

PixelRect partInside(PixelRect area, QSize size) {
    const std::int64_t left = std::clamp<std::int64_t>(area.x, 0, size.width());
    const std::int64_t top = std::clamp<std::int64_t>(area.y, 0, size.height());
    const std::int64_t right =
        std::clamp<std::int64_t>(std::int64_t{area.x} + area.w, left, size.width());
    const std::int64_t bottom =
        std::clamp<std::int64_t>(std::int64_t{area.y} + area.h, top, size.height());
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

void scaledCopy(Bitmap& source, Bitmap& target, PixelRect from, PixelRect to,
                const DrawParameters& parameters) {
    convertBitmap(source, 32);
    convertBitmap(target, 32);
    // A source origin past the source's right or bottom edge copies nothing; an origin exactly on
    // the edge goes on and grows the source.
    if (from.x > source.pixels.width() || from.y > source.pixels.height()) return;
    growToCover(source, from);
    growToCover(target, to);

    const bool doubling = parameters.effects[0] != 0;
    // Doubling writes each source pixel as a 2 by 2 block, so both steps grow by one: effects[1]
    // of 1 becomes a column step of 2.
    const std::int64_t extra = doubling ? 1 : 0;
    const QImage sourceImage = source.pixels; // stays as it was when the target is the same
    const auto in = readableRows(sourceImage);
    const auto out = writableRows(target.pixels);
    // testColumns is off when doubling, so a column at target x of -1 is still visited, because
    // its right half lies inside.
    CopyWalk walk(from, to, parameters, walkStep(parameters.effects[1] + extra),
                  walkStep(parameters.effects[2] + extra), !doubling, target.pixels.size());
    const bool straight = !doubling && walk.straight();
    // A row whose columns all come from its source row, like the row before it, when that took
    // the same source row (an enlargement), is a copy of the row before.
    const bool wholeRows = !doubling && walk.fillsRows(in.width);
    const QRgb* previousRow = nullptr;
    std::int64_t previousSourceY = -1;

    walk.run([&](std::int64_t targetY, std::int64_t sourceY, const ColumnCursor& columns) {
        // A target row whose source row lies outside the source stays as it was.
        if (sourceY < 0 || sourceY >= in.height) return;
        const auto* sourceRow = reinterpret_cast<const QRgb*>(in.row(sourceY));
        auto* targetRow = reinterpret_cast<QRgb*>(out.row(targetY));
        if (straight) return copyRowStraight(targetRow, sourceRow, in.width, from, to, columns);
        // In an enlargement, consecutive target rows can map to the same source row; the span of
        // the earlier, finished row is copied instead of computed again.
        if (wholeRows && sourceY == previousSourceY) {
            const std::int64_t first = to.x + columns.first();
            std::memcpy(targetRow + first, previousRow + first,
                        static_cast<std::size_t>(columns.end() - columns.first()) * sizeof(QRgb));
            return;
        }
        // Only a row built pixel by pixel becomes the pattern for the rows after it.
        previousRow = targetRow;
        previousSourceY = sourceY;
        const std::int64_t sourceWidth = in.width;
        if (!doubling) {
            columns.forEach([&](std::int64_t targetX, std::int64_t sourceX) {
                if (sourceX >= 0 && sourceX < sourceWidth) targetRow[targetX] = sourceRow[sourceX];
            });
            return;
        }
        const std::int64_t targetWidth = out.width;
        // On the last target row, the lower half of each block has nowhere to go and is dropped.
        auto* rowBelow =
            targetY + 1 < out.height ? reinterpret_cast<QRgb*>(out.row(targetY + 1)) : nullptr;
        columns.forEach([&](std::int64_t left, std::int64_t sourceX) {
            if (sourceX < 0 || sourceX >= sourceWidth) return;
            const QRgb pixel = sourceRow[sourceX];
            // Starts at max(left, 0) because left can be -1, and stops at the target's right edge.
            for (std::int64_t x = std::max<std::int64_t>(left, 0); x <= left + 1 && x < targetWidth;
                 ++x) {
                targetRow[x] = pixel;
                if (rowBelow) rowBelow[x] = pixel;
            }
        });
    });
}

void translucentFill(Bitmap& target, PixelRect area, std::uint32_t colour, int opacity) {
    // A fill starting beyond the right or bottom edge changes nothing, and this fill never grows
    // the bitmap.
    if (target.pixels.width() < area.x || target.pixels.height() < area.y) return;
    convertBitmap(target, 24);
    const auto out = writableRows(target.pixels);
    // A rectangle reaching past an edge is cut there, the left and top ones included.
    const std::int64_t left = std::max(area.x, 0);
    const std::int64_t top = std::max(area.y, 0);
    const std::int64_t right = std::min(std::int64_t{area.x} + area.w, out.width);
    const std::int64_t bottom = std::min(std::int64_t{area.y} + area.h, out.height);
    const ChannelBytes ink = colourBytes(colour);
    const BlendTable blend(opacity);
    for (std::int64_t y = top; y < bottom; ++y) {
        // Four bytes per pixel even at depth 24; only the first three bytes are blended, and the
        // fourth stays as it is.
        std::uint8_t* pixel = out.row(y) + left * 4;
        for (std::int64_t x = left; x < right; ++x, pixel += 4)
            for (std::size_t c = 0; c < 3; ++c)
                pixel[c] = blend(pixel[c], ink[c]);
    }
}

void brushPaint(Bitmap& mask, Bitmap& target, PixelRect from, int toX, int toY,
                std::uint32_t colour, int strength, char channel) {
    convertBitmap(mask, 24);
    convertBitmap(target, 24);
    growToCover(mask, from);
    growToCover(target, {toX, toY, from.w, from.h});

    const QImage maskImage = mask.pixels; // stays as it was when the target is the same
    const auto in = readableRows(maskImage);
    const auto out = writableRows(target.pixels);
    // Byte offset of the mask channel: 'g' gives 1, 'b' gives 0 and any other letter gives 2.
    const std::size_t maskByte = channel == 'g' ? 1 : channel == 'b' ? 0 : 2;
    const ChannelBytes ink = colourBytes(colour);
    const std::int64_t sx = from.x, sy = from.y, dx = toX, dy = toY;
    const Span rows = clampedSpan(from.h, {-sy, -dy}, {in.height - sy, out.height - dy});
    const Span columns = clampedSpan(from.w, {-sx, -dx}, {in.width - sx, out.width - dx});
    if (columns.first >= columns.end) return;
    for (std::int64_t i = rows.first; i < rows.end; ++i) {
        const std::uint8_t* source = in.row(sy + i) + (sx + columns.first) * 4;
        std::uint8_t* pixel = out.row(dy + i) + (dx + columns.first) * 4;
        for (std::int64_t j = columns.first; j < columns.end; ++j, source += 4, pixel += 4) {
            // The mask byte becomes a whole percentage, which then scales strength: mask 128 and
            // strength 80 give 128 * 100 / 255 = 50, then 80 * 50 / 100 = 40.
            const std::int64_t opacity =
                std::int64_t{strength} * (source[maskByte] * 100 / 255) / 100;
            for (std::size_t c = 0; c < 3; ++c)
                pixel[c] = blendByte(pixel[c], ink[c], opacity);
        }
    }
}

void quarterTurn(Bitmap& source, Bitmap& target, bool counterClockwise) {
    convertBitmap(source, 32);
    // The target grows to at least height by width but never shrinks, so any larger part keeps its
    // old pixels.
    growBitmap(target, source.pixels.height(), source.pixels.width());
    convertBitmap(target, 32);

    const QImage sourceImage = source.pixels; // stays as it was when the target is the same
    const auto in = readableRows(sourceImage);
    const auto out = writableRows(target.pixels);
    const std::int64_t width = in.width, height = in.height;
    // Source row i becomes target column i (counter-clockwise) or height - 1 - i (clockwise);
    // source column j becomes target row width - 1 - j or j.
    for (std::int64_t i = 0; i < height; ++i) {
        const std::int64_t column = counterClockwise ? i : height - 1 - i;
        // These size checks cover a target that could not grow to the full turned size.
        if (column >= out.width) continue;
        const auto* sourceRow = reinterpret_cast<const QRgb*>(in.row(i));
        for (std::int64_t j = 0; j < width; ++j) {
            // A 3 by 2 source turned counter-clockwise sends the pixel at column 0, row 0 to
            // target row 2, column 0.
            const std::int64_t row = counterClockwise ? width - 1 - j : j;
            if (row < out.height) reinterpret_cast<QRgb*>(out.row(row))[column] = sourceRow[j];
        }
    }
}

std::int64_t compareBitmaps(Bitmap& source, Bitmap& target, PixelRect at, int fromX, int fromY,
                            std::uint32_t ignoreColour, DrawParameters& parameters) {
    convertBitmap(source, 24);
    convertBitmap(target, 24);
    growToCover(source, {fromX, fromY, at.w, at.h});
    // Both bitmaps grow to cover the compared areas even though nothing is written to them.
    growToCover(target, at);

    const auto in = readableRows(source.pixels);
    const auto out = readableRows(target.pixels);
    const QRgb ignored = toQRgb(ignoreColour) & kColourBits;
    const std::int64_t sx = fromX, sy = fromY, x = at.x, y = at.y;
    const Span rows = clampedSpan(at.h, {-sy, -y}, {in.height - sy, out.height - y});
    const Span columns = clampedSpan(at.w, {-sx, -x}, {in.width - sx, out.width - x});
    for (std::int64_t i = rows.first; i < rows.end; ++i) {
        const auto* sourceRow = reinterpret_cast<const QRgb*>(in.row(sy + i));
        const auto* targetRow = reinterpret_cast<const QRgb*>(out.row(y + i));
        // The scan goes row by row, then column by column, and stops at the first differing pixel;
        // source pixels of the ignored colour never count as a difference.
        for (std::int64_t j = columns.first; j < columns.end; ++j) {
            const QRgb wanted = sourceRow[sx + j] & kColourBits;
            const QRgb found = targetRow[x + j] & kColourBits;
            if (wanted == ignored || wanted == found) continue;
            // The offsets are relative to the compared rectangle, not to the image.
            parameters.compareX = static_cast<int>(j);
            parameters.compareY = static_cast<int>(i);
            return fromQRgb(found);
        }
    }
    // When nothing differs, the offsets reset to 0 and -1 is returned; the return value tells this
    // apart from a difference at offset 0, 0.
    parameters.compareX = 0;
    parameters.compareY = 0;
    return -1;
}

} // namespace zov
