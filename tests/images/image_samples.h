// Small bitmaps whose pixels can be told apart, for pixel-exact tests of the transforms.
#pragma once

#include "image_transforms.h"

#include <QImage>

namespace zov::test {

// Every pixel a different colour (for sizes up to 256 by 256): red is the column, green the row.
inline QRgb sampleColour(int x, int y) {
    return qRgb(x & 0xFF, y & 0xFF, (x * 7 + y * 13 + 1) & 0xFF);
}

inline Bitmap bitmapOf(QImage pixels) {
    Bitmap bitmap;
    bitmap.pixels = std::move(pixels);
    return bitmap;
}

inline Bitmap sampleBitmap(int width, int height) {
    Bitmap bitmap;
    bitmap.pixels = QImage(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.pixels.setPixel(x, y, sampleColour(x, y));
    return bitmap;
}

inline Bitmap filledBitmap(int width, int height, QRgb colour) {
    Bitmap bitmap;
    bitmap.pixels = QImage(width, height, QImage::Format_RGB32);
    bitmap.pixels.fill(colour);
    return bitmap;
}

inline QRgb pixelAt(const Bitmap& bitmap, int x, int y) {
    return bitmap.pixels.pixel(x, y);
}

} // namespace zov::test
