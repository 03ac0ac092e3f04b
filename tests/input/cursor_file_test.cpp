// Cursor files read from bytes: pictures with alpha or with a mask, their hot spots, and files
// that are damaged.
#include "cursor_bytes.h"
#include "cursor_file.h"

#include <gtest/gtest.h>

namespace zov::testing {
namespace {

// Side of every picture in these tests; the directory entry stores it in one byte each for width
// and height, and 32 fits.
constexpr int kSide = 32;

// Binds the side so the picture function takes just x and y, as cursorFileBytes calls it.
QRgb corner(int x, int y) {
    return redCorner(x, y, kSide);
}

TEST(CursorFile, ReadsPicturesWithAlphaOrMaskAndTheirHotSpot) {
    // Both bit depths go through the same checks, and each failure message streams `bits` to show
    // which pass failed.
    for (const int bits : {32, 1}) {
        const auto cursor = readCursorFile(cursorFileBytes(kSide, bits, QPoint(3, 5), corner));
        ASSERT_TRUE(cursor) << bits;
        EXPECT_EQ(cursor->image.size(), QSize(kSide, kSide)) << bits;
        EXPECT_EQ(cursor->hotSpot, QPoint(3, 5)) << bits;
        // 1-bit pictures keep white or black: the red corner reads back as white.
        const QRgb shown = bits == 32 ? qRgba(255, 0, 0, 255) : qRgba(255, 255, 255, 255);
        EXPECT_EQ(cursor->image.pixel(0, 0), shown) << bits;
        // This is the last column of the red quarter: with a side of 32 that is x 15, and row 2 is
        // still inside the quarter.
        EXPECT_EQ(cursor->image.pixel(kSide / 2 - 1, 2), shown) << bits;
        // The check here reads only alpha, so it holds for both depths whatever colour bits the
        // pixel keeps.
        EXPECT_EQ(qAlpha(cursor->image.pixel(kSide / 2, 2)), 0) << bits;
        EXPECT_EQ(qAlpha(cursor->image.pixel(kSide - 1, kSide - 1)), 0) << bits;
    }
}

TEST(CursorFile, KeepsTheHotSpotInsideThePicture) {
    // The hot spot 500, 40 lies outside a 32-pixel picture. The expected 31, 31 shows that each
    // coordinate is clamped to side - 1 on its own.
    const auto cursor = readCursorFile(cursorFileBytes(kSide, 32, QPoint(500, 40), corner));
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->hotSpot, QPoint(kSide - 1, kSide - 1));
}

struct DamageRow {
    const char* name;
    std::function<void(QByteArray&)> damage;
};

// Each row damages its own copy of one valid 32-bit file. Offsets from 22 on fall inside the
// picture header, because the 6-byte file header and the single 16-byte directory entry end there.
TEST(CursorFile, RefusesDamagedFiles) {
    const QByteArray good = cursorFileBytes(kSide, 32, QPoint(1, 1), corner);
    // Returns a damage function that overwrites one byte. The offset and value are captured by
    // copy, so every row keeps its own.
    const auto setByte = [](int at, char value) {
        return [=](QByteArray& bytes) { bytes[at] = value; };
    };
    const DamageRow rows[] = {
        {"empty", [](QByteArray& bytes) { bytes.clear(); }},
        {"an icon, not a cursor", setByte(2, 1)},
        {"no pictures", setByte(4, 0)},
        {"cut in the directory", [](QByteArray& bytes) { bytes.truncate(12); }},
        {"cut in the picture", [](QByteArray& bytes) { bytes.truncate(bytes.size() / 2); }},
        {"picture past the end", setByte(21, 0x40)},
        {"negative width", setByte(22 + 7, '\x80')},
        {"no height", [](QByteArray& bytes) { bytes[22 + 8] = 0; }},
        {"unknown bit count", setByte(22 + 14, 7)},
        {"compressed", setByte(22 + 16, 1)},
        {"header past the picture", setByte(22 + 2, 0x10)},
    };
    for (const auto& row : rows) {
        QByteArray bytes = good;
        row.damage(bytes);
        EXPECT_FALSE(readCursorFile(bytes)) << row.name;
    }
}

} // namespace
} // namespace zov::testing
