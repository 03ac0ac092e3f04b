/*
 * Checks bit depths and reduces a bitmap's colours to a depth by converting its pixels to the Qt
 * format of that depth and back to RGB32, so the pixels keep one layout while holding only the
 * colours that depth can represent.
 */
#include "pixel_depth.h"

#include <QList>
#include <algorithm>
#include <array>

namespace zov {
namespace {

// The 16 colours of 4-bit bitmaps, in their usual palette order.
QList<QRgb> standardColours() {
    static const QList<QRgb> colours = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    return colours;
}

// Threshold dithering together with AvoidDither keeps the conversions from scattering dither
// patterns over the pixels.
constexpr auto kNoDither = Qt::ThresholdDither | Qt::AvoidDither;

} // namespace

bool isPixelDepth(int depth) {
    constexpr std::array depths{1, 4, 8, 15, 16, 24, 32};
    return std::find(depths.begin(), depths.end(), depth) != depths.end();
}

QImage imageAtDepth(const QImage& pixels, int depth) {
    switch (depth) {
    case 1:
        return pixels.convertToFormat(QImage::Format_Mono, kNoDither);
    case 4:
        return pixels.convertToFormat(QImage::Format_Indexed8, standardColours(), kNoDither);
    case 8:
        return pixels.convertToFormat(QImage::Format_Indexed8, kNoDither);
    case 15:
        return pixels.convertToFormat(QImage::Format_RGB555, kNoDither);
    case 16:
        return pixels.convertToFormat(QImage::Format_RGB16, kNoDither);
    case 24:
        return pixels.convertToFormat(QImage::Format_BGR888, kNoDither);
    // Depth 32, and any depth that isPixelDepth rejects, ends up as RGB32.
    default:
        return pixels.convertToFormat(QImage::Format_RGB32, kNoDither);
    }
}

void setPixelDepth(Bitmap& bitmap, int depth) {
    // A null image stays null; only the recorded depth changes.
    if (!bitmap.pixels.isNull())
        bitmap.pixels =
            imageAtDepth(bitmap.pixels, depth).convertToFormat(QImage::Format_RGB32, kNoDither);
    bitmap.depth = depth;
}

} // namespace zov
