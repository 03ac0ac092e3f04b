// The pixels of an image that are not a given colour, row by row: what a window's shape is cut
// from.
#pragma once

#include <QImage>
#include <QRect>
#include <vector>

namespace zov {

// The runs of pixels in each row of `area` (cut to the image) whose colour is not `key` (alpha
// is not compared), as rectangles one pixel high in image coordinates, top to bottom and left to
// right. The image holds 32-bit pixels (QImage::Format_RGB32).
std::vector<QRect> runsNotOfColour(const QImage& pixels, const QRect& area, QRgb key);

// The same runs as one region.
QRegion regionOfRuns(const std::vector<QRect>& runs);

} // namespace zov
