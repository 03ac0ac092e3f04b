// JPEG pictures through libjpeg, at its most accurate settings: the exact integer transform,
// smooth upsampling on reading and optimised coding on writing.
#pragma once

#include <QByteArray>
#include <QImage>
#include <string>

namespace zov {

// The picture of a JPEG file as 32-bit RGB pixels; a null image when the file cannot be read
// or is no JPEG picture. Grey and CMYK pictures are turned into RGB.
QImage readJpegFile(const std::string& path);

// The pixels encoded at `quality` (1 to 100), in grey scale when `grey`; empty when libjpeg
// cannot encode them (an empty picture, too large a one).
QByteArray encodeJpeg(const QImage& pixels, int quality, bool grey);

} // namespace zov
