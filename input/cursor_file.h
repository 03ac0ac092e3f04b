// Cursor files (".cur"): a directory of pictures, each with its hot spot, stored as a device-
// independent bitmap with a transparency mask or as a PNG picture.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <optional>

namespace zov {

// Cursor files are small; reading stops here, so that a huge file is never read whole.
inline constexpr qint64 kMaxCursorFileSize = qint64{1} << 20;

struct CursorPicture {
    QImage image; // ARGB32
    QPoint hotSpot;
};

// The largest picture of the file, with its hot spot kept inside it; nothing when the bytes are
// not a cursor file or a picture in it is damaged.
std::optional<CursorPicture> readCursorFile(const QByteArray& bytes);

} // namespace zov
