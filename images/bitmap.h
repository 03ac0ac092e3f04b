// A drawing surface: a window's back bitmap or an off-screen image of the image table. The
// pixels are kept as 32-bit RGB (QImage::Format_RGB32: bytes blue, green, red, 0xFF in memory);
// `depth` is the bits per pixel scripts asked for (1, 4, 8, 15, 16, 24 or 32), which decides
// how the picture is saved and how the transforms address its bytes.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <cstdint>

namespace zov {

// Raster operations of plain copies, with their standard codes.
inline constexpr std::uint32_t kSrcCopy = 0x00CC0020;

// What a bitmap keeps between statements for drawing on it.
struct CanvasState {
    QColor penColour = Qt::black;
    int penWidth = 1;
    QColor brushColour = Qt::white;
    bool brushHollow = false;
    QFont font;
    QColor fontColour = Qt::black;
    int charset = 1;    // the character set asked for (1: the default one)
    int escapement = 0; // text direction, tenths of a degree counter-clockwise
    QPoint penPosition; // where the next line starts
    std::uint32_t copyMode = kSrcCopy;
};

struct Bitmap {
    QImage pixels;
    int depth = 24;
    CanvasState canvas;
};

// Script colours are 0x00BBGGRR; QImage pixels are 0xAARRGGBB.
inline QRgb toQRgb(std::uint32_t colour) {
    return qRgb(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}
inline std::uint32_t fromQRgb(QRgb pixel) {
    return static_cast<std::uint32_t>(qRed(pixel)) |
           static_cast<std::uint32_t>(qGreen(pixel)) << 8 |
           static_cast<std::uint32_t>(qBlue(pixel)) << 16;
}

} // namespace zov
