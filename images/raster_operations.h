// Plain copies between bitmaps combined with the target and a pattern by a raster operation:
// the standard three-operand codes, whose third byte is the truth table of the result over the
// pattern, source and destination bits.
#pragma once

#include "bitmap.h"
#include "image_transforms.h"

#include <QPoint>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zov {

// The operation a `copymode` name stands for ("srccopy", "srcand"...), or nothing.
std::optional<std::uint32_t> rasterOperationNamed(std::string_view name);

// The bits of one pixel (0x00RRGGBB) combined by the operation.
std::uint32_t applyRasterOperation(std::uint32_t operation, std::uint32_t pattern,
                                   std::uint32_t source, std::uint32_t destination);

// Copies the rectangle `from` of the source onto the target at `to`, the same size, combining
// each pixel with the target's and with the pattern colour. Pixels outside either bitmap are
// left out; source and target may be the same bitmap.
void rasterCopy(const Bitmap& source, Bitmap& target, PixelRect from, QPoint to,
                std::uint32_t operation, QRgb pattern);

} // namespace zov
