#include "raster_operations.h"

#include <algorithm>

namespace zov {
namespace {

struct NamedOperation {
    std::string_view name;
    std::uint32_t code;
};

constexpr NamedOperation kOperations[] = {
    {"dstinvert", 0x00550009},  {"mergecopy", 0x00C000CA},   {"mergepaint", 0x00BB0226},
    {"notsrccopy", 0x00330008}, {"notsrcerase", 0x001100A6}, {"patcopy", 0x00F00021},
    {"patinvert", 0x005A0049},  {"srcand", 0x008800C6},      {"srccopy", kSrcCopy},
    {"srcerase", 0x00440328},   {"srcinvert", 0x00660046},
};

constexpr std::uint32_t kColourBits = 0x00FFFFFF;

} // namespace

std::optional<std::uint32_t> rasterOperationNamed(std::string_view name) {
    for (const auto& operation : kOperations)
        if (operation.name == name) return operation.code;
    return std::nullopt;
}

std::uint32_t applyRasterOperation(std::uint32_t operation, std::uint32_t pattern,
                                   std::uint32_t source, std::uint32_t destination) {
    // Bit i of the truth table holds the result for pattern bit i & 4, source bit i & 2 and
    // destination bit i & 1: the result is the union of the combinations whose bit is set.
    const std::uint32_t table = (operation >> 16) & 0xFF;
    std::uint32_t result = 0;
    for (std::uint32_t i = 0; i < 8; ++i) {
        if (!(table & (1u << i))) continue;
        result |= ((i & 4) ? pattern : ~pattern) & ((i & 2) ? source : ~source) &
                  ((i & 1) ? destination : ~destination);
    }
    return result & kColourBits;
}

void rasterCopy(const Bitmap& source, Bitmap& target, PixelRect from, QPoint to,
                std::uint32_t operation, QRgb pattern) {
    // Clip the rectangle to both bitmaps, moving both corners alike.
    int left = std::max({0, -from.x, -to.x()});
    int top = std::max({0, -from.y, -to.y()});
    const int right =
        std::min({from.w, source.pixels.width() - from.x, target.pixels.width() - to.x()});
    const int bottom =
        std::min({from.h, source.pixels.height() - from.y, target.pixels.height() - to.y()});
    if (left >= right || top >= bottom) return;
    // Read from a copy when both are one bitmap, so that overlapping rectangles copy correctly.
    const QImage sourcePixels = &source == &target ? source.pixels.copy(from.x + left, from.y + top,
                                                                        right - left, bottom - top)
                                                   : QImage();
    const QImage& reading = sourcePixels.isNull() ? source.pixels : sourcePixels;
    const int readX = sourcePixels.isNull() ? from.x + left : 0;
    const int readY = sourcePixels.isNull() ? from.y + top : 0;
    for (int row = 0; row < bottom - top; ++row) {
        const auto* in = reinterpret_cast<const QRgb*>(reading.constScanLine(readY + row)) + readX;
        auto* out =
            reinterpret_cast<QRgb*>(target.pixels.scanLine(to.y() + top + row)) + to.x() + left;
        for (int column = 0; column < right - left; ++column)
            out[column] =
                0xFF000000 | applyRasterOperation(operation, pattern, in[column], out[column]);
    }
}

} // namespace zov
