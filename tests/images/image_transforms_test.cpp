// Growth, the translucent fill, the mask brush, the quarter turn and the comparison; and every
// operation kept inside its bitmaps whatever the arguments.
#include "image_samples.h"

#include <array>
#include <climits>
#include <gtest/gtest.h>

namespace zov {
namespace {

using test::bitmapOf;
using test::filledBitmap;
using test::pixelAt;
using test::sampleBitmap;
using test::sampleColour;

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

// Builds an opaque colour with all three channels at the given level.
QRgb grey(int level) {
    return qRgb(level, level, level);
}

// Each side becomes the larger of its current and requested size, capped at kMaxGrownSide. A
// request whose pixel count is too large leaves the bitmap untouched rather than cut. Old pixels
// are kept and the new area is white.
TEST(GrowBitmap, EnlargesWithWhiteAndNeverShrinks) {
    struct Row {
        const char* name;
        int width, height;
        QSize expected;
    };
    // "taller" asks for width 0, so the width stays 3. The last row asks for 30000 * 30000 = 900
    // million pixels.
    const Row rows[] = {
        {"wider", 5, 1, {5, 2}},
        {"taller", 0, 4, {3, 4}},
        {"smaller changes nothing", 2, -7, {3, 2}},
        {"a side stops at the largest", INT_MAX, 2, {kMaxGrownSide, 2}},
        {"too many pixels changes nothing", 30000, 30000, {3, 2}},
    };
    for (const Row& row : rows) {
        Bitmap bitmap = sampleBitmap(3, 2);
        growBitmap(bitmap, row.width, row.height);
        ASSERT_EQ(bitmap.pixels.size(), row.expected) << row.name;
        for (int y = 0; y < row.expected.height(); ++y)
            for (int x = 0; x < row.expected.width(); ++x)
                ASSERT_EQ(pixelAt(bitmap, x, y), x < 3 && y < 2 ? sampleColour(x, y) : kWhite)
                    << row.name << " at " << x << "," << y;
    }
}

// A bitmap that holds nothing yet, as a window's back bitmap before the first drawing, grows
// into white only.
TEST(GrowBitmap, AnEmptyBitmapGrowsIntoWhite) {
    Bitmap bitmap;
    // A default Bitmap holds a null image, so every pixel after the growth is new.
    growBitmap(bitmap, 4, 3);
    ASSERT_EQ(bitmap.pixels.size(), QSize(4, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            ASSERT_EQ(pixelAt(bitmap, x, y), kWhite) << x << "," << y;
}

// The part of an area inside a bitmap sizes the scratch bitmap of a translucent shape: it never
// exceeds the bitmap, whatever the area.
TEST(PartInside, IsTheAreaCutToTheBitmap) {
    struct Row {
        const char* name;
        PixelRect area;
        PixelRect expected;
    };
    // Ends are clipped to 10 by 8: x 7 plus width 9 ends at 16, leaving width 3. INT_MIN + INT_MAX
    // = -1 ends before 0, so the width is 0. Past the right edge, x is pulled back to 10 with
    // width 0, while the unclipped height stays 3.
    const Row rows[] = {
        {"inside", {2, 3, 4, 5}, {2, 3, 4, 5}},
        {"cut at the left and the top", {-3, -4, 6, 6}, {0, 0, 3, 2}},
        {"cut at the right and the bottom", {7, 6, 9, 9}, {7, 6, 3, 2}},
        {"covering it", {-20000, -20000, 60000, 60000}, {0, 0, 10, 8}},
        {"beyond the right", {12, 1, 3, 3}, {10, 1, 0, 3}},
        {"before the left", {-9, 1, 4, 3}, {0, 1, 0, 3}},
        {"no width", {3, 3, 0, 2}, {3, 3, 0, 2}},
        {"negative size", {3, 3, -5, -5}, {3, 3, 0, 0}},
        {"sums past the int range", {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {10, 8, 0, 0}},
        {"from the lowest position", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        const PixelRect part = partInside(row.area, QSize(10, 8));
        // Comparing the four fields as one array prints the whole rectangle when a row fails.
        EXPECT_EQ((std::array{part.x, part.y, part.w, part.h}),
                  (std::array{row.expected.x, row.expected.y, row.expected.w, row.expected.h}))
            << row.name;
    }
}

// A null image becomes one black RGB32 pixel at depth 32. An RGB888 image converted with depth
// argument 24 still comes out RGB32 with its colours kept.
TEST(ConvertBitmap, MakesRgb32AndANullImageOneBlackPixel) {
    Bitmap empty;
    convertBitmap(empty, 32);
    EXPECT_EQ(empty.depth, 32);
    EXPECT_EQ(empty.pixels.size(), QSize(1, 1));
    EXPECT_EQ(empty.pixels.format(), QImage::Format_RGB32);
    EXPECT_EQ(pixelAt(empty, 0, 0), kBlack);

    Bitmap packed = bitmapOf(QImage(2, 1, QImage::Format_RGB888));
    packed.pixels.setPixel(1, 0, qRgb(1, 2, 3));
    convertBitmap(packed, 24);
    EXPECT_EQ(packed.pixels.format(), QImage::Format_RGB32);
    EXPECT_EQ(pixelAt(packed, 1, 0), qRgb(1, 2, 3));
}

TEST(TranslucentFill, BlendsEveryByteWithTheColour) {
    struct Row {
        int target, colour, opacity, expected;
    };
    // These follow the same step as the blending copy. 0x10 + 0x10 * 200 / 100 = 0x30, and 0x80 +
    // (-0x80) * (-100) / 100 = 256, which wraps to 0.
    const Row rows[] = {
        {0x00, 0xFF, 50, 0x7F},  {0xFF, 0x00, 50, 0x80},   {0x10, 0x20, 200, 0x30},
        {0x00, 0xFF, 200, 0xFE}, {0x80, 0x00, -100, 0x00}, {0x40, 0x20, 0, 0x40},
    };
    for (const Row& row : rows) {
        Bitmap bitmap = filledBitmap(1, 1, grey(row.target));
        // Multiplying by 0x010101 puts the same byte into all three channels, so the result is a
        // grey level.
        translucentFill(bitmap, {0, 0, 1, 1}, static_cast<std::uint32_t>(row.colour) * 0x010101u,
                        row.opacity);
        EXPECT_EQ(pixelAt(bitmap, 0, 0), grey(row.expected))
            << row.target << " " << row.colour << " " << row.opacity;
        // A fill sets the depth to 24.
        EXPECT_EQ(bitmap.depth, 24);
    }
    Bitmap bitmap = filledBitmap(1, 1, kBlack);
    translucentFill(bitmap, {0, 0, 1, 1}, 0x0000FF, 100); // a script colour: red in the low byte
    EXPECT_EQ(pixelAt(bitmap, 0, 0), qRgb(255, 0, 0));
}

TEST(TranslucentFill, FillsOnlyThePartInsideTheBitmap) {
    struct Row {
        const char* name;
        PixelRect area;
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {"past the right and bottom edges", {2, 1, 5, 5}, {"....", "..##", "..##"}},
        {"past the left and top edges", {-2, -1, 3, 2}, {"#...", "....", "...."}},
        {"starting at the right edge", {4, 0, 3, 3}, {"....", "....", "...."}},
        {"starting past the right edge", {5, 0, 3, 3}, {"....", "....", "...."}},
    };
    for (const Row& row : rows) {
        Bitmap bitmap = filledBitmap(4, 3, kBlack);
        translucentFill(bitmap, row.area, 0xFFFFFF, 100);
        std::vector<std::string> found;
        for (int y = 0; y < 3; ++y) {
            std::string line;
            for (int x = 0; x < 4; ++x)
                line += pixelAt(bitmap, x, y) == kWhite ? '#' : '.';
            found.push_back(line);
        }
        EXPECT_EQ(found, row.expected) << row.name;
        // Unlike the scaled copy, the fill must not grow the bitmap to hold the area.
        EXPECT_EQ(bitmap.pixels.size(), QSize(4, 3)) << row.name;
    }
}

TEST(BrushPaint, PaintsThroughOneChannelOfTheMask) {
    struct Row {
        const char* name;
        char channel;
        int strength;
        int fromX;
        std::uint32_t colour;
        std::array<QRgb, 3> expected;
    };
    // Mask: full red, half green (128 * 100 / 255 = 50 %), a fifth of blue (51 is 20 %).
    const Row rows[] = {
        {"red", 'r', 100, 0, 0xFFFFFF, {kWhite, kBlack, kBlack}},
        {"green", 'g', 100, 0, 0xFFFFFF, {kBlack, grey(127), kBlack}},
        {"blue", 'b', 100, 0, 0xFFFFFF, {kBlack, kBlack, grey(51)}},
        {"any other letter is red", 'x', 100, 0, 0xFFFFFF, {kWhite, kBlack, kBlack}},
        {"half strength", 'r', 50, 0, 0xFFFFFF, {grey(127), kBlack, kBlack}},
        {"from the second mask column", 'g', 100, 1, 0xFFFFFF, {grey(127), kBlack, kBlack}},
        {"script colour", 'r', 100, 0, 0x0000FF, {qRgb(255, 0, 0), kBlack, kBlack}},
    };
    for (const Row& row : rows) {
        Bitmap mask = filledBitmap(3, 1, kBlack);
        mask.pixels.setPixel(0, 0, qRgb(255, 0, 0));
        mask.pixels.setPixel(1, 0, qRgb(0, 128, 0));
        mask.pixels.setPixel(2, 0, qRgb(0, 0, 51));
        Bitmap target = filledBitmap(3, 1, kBlack);
        // The arguments are the mask rectangle, the target position (0, 0), the colour, the
        // strength in percent and the mask channel letter. With fromX 1, mask column 1 (half
        // green) lands on target column 0.
        brushPaint(mask, target, {row.fromX, 0, 3 - row.fromX, 1}, 0, 0, row.colour, row.strength,
                   row.channel);
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(pixelAt(target, x, 0), row.expected[static_cast<std::size_t>(x)])
                << row.name << " at " << x;
    }
}

TEST(QuarterTurn, TurnsIntoAnEmptyImage) {
    for (const bool counterClockwise : {false, true}) {
        Bitmap source = sampleBitmap(10, 20);
        Bitmap target = filledBitmap(1, 1, kBlack);
        quarterTurn(source, target, counterClockwise);
        // The 10-by-20 source turns into a 20-by-10 target, replacing the 1-by-1 target, at depth
        // 32.
        ASSERT_EQ(target.pixels.size(), QSize(20, 10));
        EXPECT_EQ(target.depth, 32);
        // Clockwise the top-left pixel goes to the top-right, counter-clockwise to the bottom-left.
        EXPECT_EQ(pixelAt(target, counterClockwise ? 0 : 19, counterClockwise ? 9 : 0),
                  sampleColour(0, 0));
        for (int i = 0; i < 20; ++i)
            for (int j = 0; j < 10; ++j) {
                // Source pixel (j, i) goes to (19 - i, j) clockwise and to (i, 9 - j)
                // counter-clockwise. Clockwise, source (0, 9) lands at (10, 0).
                const int x = counterClockwise ? i : 19 - i;
                const int y = counterClockwise ? 9 - j : j;
                ASSERT_EQ(pixelAt(target, x, y), sampleColour(j, i))
                    << (counterClockwise ? "counter-clockwise" : "clockwise") << " source " << j
                    << "," << i;
            }
    }
}

TEST(QuarterTurn, TurnsAnImageOntoItself) {
    // The image first grows to 20 by 20 (white on the right); that square is turned.
    Bitmap bitmap = sampleBitmap(10, 20);
    quarterTurn(bitmap, bitmap, false);
    ASSERT_EQ(bitmap.pixels.size(), QSize(20, 20));
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 20; ++j)
            ASSERT_EQ(pixelAt(bitmap, 19 - i, j), j < 10 ? sampleColour(j, i) : kWhite)
                << "source " << j << "," << i;
}

TEST(CompareBitmaps, FindsTheFirstDifference) {
    const QRgb different = qRgb(0x11, 0x22, 0x33);
    const QRgb ignored = qRgb(0x40, 0x50, 0x60);
    struct Row {
        const char* name;
        PixelRect at;
        int fromX, fromY;
        std::uint32_t ignoreColour;
        std::int64_t expected;
        int pointX, pointY;
    };
    const Row rows[] = {
        {"first in row order", {0, 0, 6, 4}, 0, 0, 0, 0x332211, 3, 1},
        {"ignored source colour", {0, 0, 6, 4}, 0, 0, fromQRgb(ignored), 0x332211, 4, 2},
        {"point relative to the rectangle", {2, 1, 4, 3}, 2, 1, 0, 0x332211, 1, 0},
        {"no difference in the rectangle", {0, 0, 3, 4}, 0, 0, 0, -1, 0, 0},
    };
    for (const Row& row : rows) {
        Bitmap source = sampleBitmap(6, 4);
        // The first difference in row order is (3, 1), where the source holds the ignored colour.
        // The next is (4, 2). The expected 0x332211 is the target's colour qRgb(0x11, 0x22, 0x33)
        // with red in the low byte.
        source.pixels.setPixel(3, 1, ignored);
        Bitmap target = sampleBitmap(6, 4);
        target.pixels.setPixel(3, 1, different);
        target.pixels.setPixel(4, 2, different);
        DrawParameters parameters;
        // The point starts at 5, 5, so each row shows that the call writes it. With no difference
        // it is expected back at 0, 0.
        parameters.compareX = parameters.compareY = 5;
        EXPECT_EQ(compareBitmaps(source, target, row.at, row.fromX, row.fromY, row.ignoreColour,
                                 parameters),
                  row.expected)
            << row.name;
        EXPECT_EQ(parameters.compareX, row.pointX) << row.name;
        EXPECT_EQ(parameters.compareY, row.pointY) << row.name;
    }
}

TEST(CompareBitmaps, IdenticalImagesGiveMinusOneAndResetThePoint) {
    Bitmap source = sampleBitmap(7, 5);
    Bitmap target = sampleBitmap(7, 5);
    DrawParameters parameters;
    parameters.compareX = 3;
    parameters.compareY = 4;
    EXPECT_EQ(compareBitmaps(source, target, {0, 0, 7, 5}, 0, 0, 0, parameters), -1);
    EXPECT_EQ(parameters.compareX, 0);
    EXPECT_EQ(parameters.compareY, 0);
}

// Arguments far outside every bitmap: nothing is read or written outside (run under the
// sanitizer build to see it), no bitmap grows past the limits, nothing hangs.
TEST(ImageTransforms, StayInsideTheBitmapsWhateverTheArguments) {
    struct Row {
        const char* name;
        PixelRect from;
        PixelRect to;
        std::array<int, 4> deform;
        std::array<int, 10> effects;
    };
    // Mode 0, steps 1, full opacities, no byte offsets, and 2 in slot 9.
    const std::array<int, 10> plain{0, 1, 1, 100, 100, 100, 0, 0, 0, 2};
    const std::array<int, 4> none{};
    const Row rows[] = {
        {"source start past its edge", {INT_MAX, INT_MAX, 5, 5}, {0, 0, 5, 5}, none, plain},
        {"negative positions", {-1000000, -5, 10, 10}, {-7, -3, 10, 10}, none, plain},
        {"target far right", {0, 0, 10, 10}, {INT_MAX - 10, 0, 1000, 1}, none, plain},
        {"negative sizes", {9, 9, -10, -10}, {0, 0, 10, 10}, none, plain},
        {"smallest source width", {0, 0, INT_MIN, 3}, {0, 0, 10, 3}, none, plain},
        {"largest target width", {0, 0, 3, 3}, {0, 0, INT_MAX, 2}, none, plain},
        {"huge deform",
         {0, 0, 10, 10},
         {0, 0, 10, 10},
         {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
         plain},
        {"huge byte offsets",
         {0, 0, 10, 10},
         {0, 0, 10, 10},
         none,
         {0, 1, 1, 100, 100, 100, INT_MAX, INT_MIN, -1, 2}},
        {"huge steps",
         {0, 0, 10, 10},
         {0, 0, 10, 10},
         none,
         {3, INT_MAX, INT_MAX, 100, 100, 100, 0, 0, 0, 2}},
        {"odd blocks at the edges",
         {0, 0, 9, 9},
         {0, 0, 9, 9},
         none,
         {3, 1, 1, 50, 50, 50, 0, 0, 0, 2}},
        {"extreme cycles",
         {0, 0, 10, 10},
         {0, 0, 10, 10},
         none,
         {1, 1, 1, INT_MAX, INT_MIN, 100, 0, 0, 0, INT_MIN}},
    };
    // After any call both bitmaps must still be RGB32 with no side beyond kMaxGrownSide.
    const auto withinLimits = [](const Bitmap& bitmap) {
        return bitmap.pixels.format() == QImage::Format_RGB32 &&
               bitmap.pixels.width() <= kMaxGrownSide && bitmap.pixels.height() <= kMaxGrownSide;
    };
    for (const Row& row : rows) {
        DrawParameters parameters;
        parameters.deform = row.deform;
        parameters.effects = row.effects;
        // Modes 0 to 3 are forced into slot 0, while pass 4 keeps the row's own slot 0.
        for (int mode : {0, 1, 2, 3, 4}) {
            parameters.effects[0] = mode == 4 ? row.effects[0] : mode;
            Bitmap source = sampleBitmap(10, 10);
            Bitmap target = filledBitmap(9, 9, kBlack);
            scaledCopy(source, target, row.from, row.to, parameters);
            // The key is on with -1, so the key colour comes from the first source pixel. The next
            // call then copies the target onto itself.
            blendingCopy(source, target, row.from, row.to, true, -1, parameters);
            blendingCopy(target, target, row.from, row.to, false, 0, parameters);
            // Strength INT_MAX and opacity INT_MIN push the brush and the fill to the ends of the
            // int range.
            brushPaint(source, target, row.from, row.to.x, row.to.y, 0xFFFFFF, INT_MAX, 'g');
            translucentFill(target, row.to, 0x123456, INT_MIN);
            compareBitmaps(source, target, row.to, row.from.x, row.from.y, 0, parameters);
            EXPECT_TRUE(withinLimits(source)) << row.name << " mode " << mode;
            EXPECT_TRUE(withinLimits(target)) << row.name << " mode " << mode;
            // The top byte of pixel (0, 0) must still read 0xFF after every call.
            EXPECT_EQ(pixelAt(target, 0, 0) >> 24, 0xFFu) << row.name << " mode " << mode;
        }
    }
}

} // namespace
} // namespace zov
