// Windows bitmap files written by the engine itself, at any depth a bitmap can have.
#pragma once

#include <QByteArray>
#include <QImage>

namespace zov {

// The bytes of a bitmap file of the pixels at `depth` bits per pixel (1, 4, 8, 15, 16, 24 or
// 32): rows bottom-up, each padded to four bytes; a palette for 1, 4 and 8 bits; 15 bits as
// 16-bit 5-5-5 pixels and 16 bits as 5-6-5 pixels with their colour masks.
QByteArray encodeBmp(const QImage& pixels, int depth);

} // namespace zov
