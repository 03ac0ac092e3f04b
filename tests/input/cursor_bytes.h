// Cursor files made by the tests: one square picture with its hot spot, as 32-bit pixels with
// alpha or as 1-bit black and white pixels with a transparency mask.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QPoint>
#include <QtEndian>
#include <functional>

namespace zov::testing {

inline void appendLittle(QByteArray& bytes, quint32 value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// `pixel` gives each pixel's colour with alpha; 1-bit files keep white or black and the mask.
inline QByteArray cursorFileBytes(int side, int bits, QPoint hotSpot,
                                  const std::function<QRgb(int, int)>& pixel) {
    const int colourRow = (side * bits + 31) / 32 * 4;
    const int maskRow = (side + 31) / 32 * 4;
    QByteArray picture;
    appendLittle(picture, 40, 4);
    appendLittle(picture, static_cast<quint32>(side), 4);
    appendLittle(picture, static_cast<quint32>(side * 2), 4);
    appendLittle(picture, 1, 2);
    appendLittle(picture, static_cast<quint32>(bits), 2);
    picture.append(24, '\0'); // no compression; sizes, resolutions and colour counts unset
    if (bits == 1) {
        appendLittle(picture, 0x000000, 4);
        appendLittle(picture, 0xFFFFFF, 4);
    }
    QByteArray colours(colourRow * side, '\0');
    QByteArray mask(maskRow * side, '\0');
    for (int y = 0; y < side; ++y) {
        const int row = side - 1 - y; // bottom row first
        for (int x = 0; x < side; ++x) {
            const QRgb value = pixel(x, y);
            if (bits == 32) {
                char* at = colours.data() + row * colourRow + x * 4;
                at[0] = static_cast<char>(qBlue(value));
                at[1] = static_cast<char>(qGreen(value));
                at[2] = static_cast<char>(qRed(value));
                at[3] = static_cast<char>(qAlpha(value));
            } else if (qRed(value) > 127) {
                colours[row * colourRow + x / 8] |= static_cast<char>(0x80 >> (x % 8));
            }
            if (bits == 1 && qAlpha(value) < 128)
                mask[row * maskRow + x / 8] |= static_cast<char>(0x80 >> (x % 8));
        }
    }
    picture += colours + mask;

    QByteArray file;
    appendLittle(file, 0, 2);
    appendLittle(file, 2, 2); // a cursor
    appendLittle(file, 1, 2);
    file.append(static_cast<char>(side));
    file.append(static_cast<char>(side));
    file.append(2, '\0');
    appendLittle(file, static_cast<quint32>(hotSpot.x()), 2);
    appendLittle(file, static_cast<quint32>(hotSpot.y()), 2);
    appendLittle(file, static_cast<quint32>(picture.size()), 4);
    appendLittle(file, 22, 4);
    return file + picture;
}

// The test's picture: an opaque red square in the top-left quarter, the rest transparent.
inline QRgb redCorner(int x, int y, int side) {
    return x < side / 2 && y < side / 2 ? qRgba(255, 0, 0, 255) : qRgba(0, 0, 0, 0);
}

} // namespace zov::testing
