// The scaled and the blending copy, pixel by pixel.
#include "image_samples.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zov {
namespace {

using test::filledBitmap;
using test::pixelAt;
using test::sampleBitmap;
using test::sampleColour;

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;
// Grey is neither white nor black, so the pattern helper shows pixels copied from a grey source as
// "?".
constexpr QRgb kGrey = 0xFF808080;

// Builds default parameters and then overwrites only the listed effect slots, so a later pair with
// the same index wins. Every index must lie inside the effects array, since operator[] does not
// check it. The slots as these tests use them: 0 is the mode, 1 and 2 are the column and row
// steps, 3 to 5 are the blue, green and red opacities, 6 to 8 are the byte offsets of those
// channels, and 9 is what the cycle rows call the cycle.
DrawParameters effects(std::initializer_list<std::pair<int, int>> values) {
    DrawParameters parameters;
    for (const auto& [index, value] : values)
        parameters.effects[static_cast<std::size_t>(index)] = value;
    return parameters;
}

// The white/black pattern of a bitmap, a text per row: "#" white, "." black, "?" anything else.
std::vector<std::string> pattern(const Bitmap& bitmap) {
    std::vector<std::string> rows;
    for (int y = 0; y < bitmap.pixels.height(); ++y) {
        std::string row;
        for (int x = 0; x < bitmap.pixels.width(); ++x) {
            const QRgb pixel = pixelAt(bitmap, x, y);
            row += pixel == kWhite ? '#' : pixel == kBlack ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// Reads only row 0, left to right, for the one-row bitmaps of the edge, key and offset tests.
std::vector<QRgb> firstRow(const Bitmap& bitmap) {
    std::vector<QRgb> row;
    for (int x = 0; x < bitmap.pixels.width(); ++x)
        row.push_back(pixelAt(bitmap, x, 0));
    return row;
}

// Default parameters in mode 0 must leave the target an exact copy of the source, and the call
// must leave both bitmaps at depth 24.
TEST(BlendingCopy, FullOpacityInModeZeroReplacesThePixelsExactly) {
    Bitmap source = sampleBitmap(8, 6);
    Bitmap target = filledBitmap(8, 6, kGrey);
    // The target starts at 32, so the check below shows that the copy sets the depth itself and
    // does not merely keep it.
    target.depth = 32;
    blendingCopy(source, target, {0, 0, 8, 6}, {0, 0, 8, 6}, false, 0, DrawParameters{});
    EXPECT_EQ(target.pixels, source.pixels);
    EXPECT_EQ(target.depth, 24);
    EXPECT_EQ(source.depth, 24);
}

TEST(BlendingCopy, BlendsEachChannelAtItsOpacity) {
    struct Row {
        const char* name;
        QRgb source;
        QRgb target;
        int blue, green, red;
        QRgb expected;
    };
    // Each expected channel follows target + (source - target) * opacity / 100, with C++
    // truncation and an 8-bit wrap. For example, red at 30 gives 255 * 30 / 100 = 76, and 200
    // gives 510, whose low byte is 254.
    const Row rows[] = {
        {"white over black at 50", kWhite, kBlack, 50, 50, 50, qRgb(127, 127, 127)},
        // 255 - 127.5 rounded toward zero is 128, not 127.
        {"black over white at 50", kBlack, kWhite, 50, 50, 50, qRgb(128, 128, 128)},
        {"channels apart", kWhite, kBlack, 100, 0, 30, qRgb(76, 0, 255)},
        {"above 100 wraps in 8 bits", kWhite, kBlack, 200, 200, 200, qRgb(254, 254, 254)},
        {"negative opacity takes no part", kWhite, kBlack, -50, -1, 0, kBlack},
    };
    for (const Row& row : rows) {
        Bitmap source = filledBitmap(3, 2, row.source);
        Bitmap target = filledBitmap(3, 2, row.target);
        // The source and target rectangles are the same size and the key is off, so each target
        // pixel blends only with the source pixel at its own position.
        blendingCopy(source, target, {0, 0, 3, 2}, {0, 0, 3, 2}, false, 0,
                     effects({{3, row.blue}, {4, row.green}, {5, row.red}}));
        EXPECT_EQ(target.pixels, filledBitmap(3, 2, row.expected).pixels) << row.name;
    }
}

TEST(BlendingCopy, EveryBytePairAtEveryOpacityFollowsTheBlendStep) {
    // Source byte = column, target byte = row; columns 0 and 255 lie outside the copy, and the
    // 254 copied columns are no multiple of 4, so that a run's last pixels are covered too.
    Bitmap source = filledBitmap(256, 256, kBlack);
    // Start keeps the unblended target bytes; each opacity pass below copies it so the passes
    // never stack.
    Bitmap start = filledBitmap(256, 256, kBlack);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            source.pixels.setPixel(x, y, qRgb(x, x, x));
            start.pixels.setPixel(x, y, qRgb(y, y, y));
        }
    // The model of one channel: d is the target byte, s the source byte, p the percentage. Integer
    // division truncates toward zero, so d = 255, s = 0, p = 50 gives 255 + (-12750 / 100) = 255 -
    // 127 = 128.
    const auto step = [](int d, int s, int p) { return (d + (s - d) * p / 100) & 0xFF; };
    for (int p = 0; p <= 100; ++p) {
        // The three channels get different opacities in each pass, so a mix-up of channels shows.
        // Green runs from 100 down to 0, and red repeats values because p / 3 only reaches 33.
        const int blue = p, green = 100 - p, red = p / 3;
        Bitmap target = start;
        blendingCopy(source, target, {1, 0, 254, 256}, {1, 0, 254, 256}, false, 0,
                     effects({{3, blue}, {4, green}, {5, red}}));
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                // Columns 0 and 255 lie outside the copied rectangle and must keep the target's
                // grey level y.
                const bool copied = x > 0 && x < 255;
                const QRgb expected =
                    copied ? qRgb(step(y, x, red), step(y, x, green), step(y, x, blue))
                           : qRgb(y, y, y);
                // ASSERT stops at the first mismatch, so one wrong step does not flood the output
                // with up to 6.6 million failures.
                ASSERT_EQ(target.pixels.pixel(x, y), expected)
                    << "opacities " << blue << "," << green << "," << red << " at " << x << ","
                    << y;
            }
    }
}

using CopyFunction = void (*)(Bitmap&, Bitmap&, PixelRect, PixelRect, const DrawParameters&);

// Fits blendingCopy to the shared function type with the key off and key colour 0, so both copies
// can run the same tables.
void viaBlending(Bitmap& source, Bitmap& target, PixelRect from, PixelRect to,
                 const DrawParameters& parameters) {
    blendingCopy(source, target, from, to, false, 0, parameters);
}

// Each test that loops over this table checks the scaled and the blending copy against the same
// expectations.
const std::pair<const char*, CopyFunction> kCopies[] = {{"scaled", &scaledCopy},
                                                        {"blending", &viaBlending}};

TEST(Copies, DeformShiftsTheSourceColumnByTheCornerValues) {
    struct Row {
        std::array<int, 4> deform;
        int u, h;
        int column; // the source column destination column u of row h takes
    };
    const Row rows[] = {
        {{10, 0, 0, 0}, 0, 0, 10},   // top-left: shifted by D0
        {{10, 0, 0, 0}, 19, 0, 19},  // top-right: unshifted
        {{10, 0, 0, 0}, 10, 0, 15},  // halfway along the top
        {{10, 0, 0, 0}, 0, 5, 5},    // halfway down the left side
        {{0, 10, 0, 0}, 19, 0, 10},  // top-right: 19 * 100 / 200 = 9 to the left
        {{0, 0, 10, 0}, 0, 9, 9},    // near the bottom-left
        {{0, 0, 0, 10}, 19, 9, 11},  // near the bottom-right: 19 * 90 / 200 = 8 to the left
        {{10, -3, 0, 0}, 19, 0, 19}, // a value below 1 counts as 0
        {{10, 10, 10, 10}, 10, 5, 10},
    };
    // The source is 60 columns wide, so shifted columns stay inside it. Red in sampleColour is the
    // column, which tells the chosen column apart. In the last row the four equal corner values
    // are expected to leave column 10 at column 10.
    for (const auto& [name, copy] : kCopies)
        for (const Row& row : rows) {
            Bitmap source = sampleBitmap(60, 10);
            Bitmap target = filledBitmap(20, 10, kBlack);
            DrawParameters parameters;
            parameters.deform = row.deform;
            // The rectangles have equal sizes, so without deform, destination column u would take
            // source column u.
            copy(source, target, {0, 0, 20, 10}, {0, 0, 20, 10}, parameters);
            EXPECT_EQ(pixelAt(target, row.u, row.h), sampleColour(row.column, row.h))
                << name << " D " << row.deform[0] << "," << row.deform[1] << "," << row.deform[2]
                << "," << row.deform[3] << " at " << row.u << "," << row.h;
        }
}

TEST(Copies, StepsLeaveTheSkippedPixels) {
    struct Row {
        const char* name;
        DrawParameters parameters;
        std::vector<std::string> expected;
    };
    // A white source over a black target shows written pixels as "#" and skipped ones as ".". In
    // "every third column and row" only row 0 is written, at columns 0 and 3.
    const Row rows[] = {
        {"every other column", effects({{1, 2}}), {"#.#.#.", "#.#.#.", "#.#.#."}},
        {"every other row", effects({{2, 2}}), {"######", "......", "######"}},
        {"every third column and row", effects({{1, 3}, {2, 3}}), {"#..#..", "......", "......"}},
        {"steps of 0 or less advance by one",
         effects({{1, 0}, {2, -4}}),
         {"######", "######", "######"}},
    };
    for (const auto& [name, copy] : kCopies)
        for (const Row& row : rows) {
            Bitmap source = filledBitmap(6, 3, kWhite);
            Bitmap target = filledBitmap(6, 3, kBlack);
            copy(source, target, {0, 0, 6, 3}, {0, 0, 6, 3}, row.parameters);
            EXPECT_EQ(pattern(target), row.expected) << name << ": " << row.name;
        }
}

// Copies twice into fresh black targets with the same parameters. The two results must agree, and
// the first must show 2-by-2 blocks at every step-th column and every second row.
TEST(Copies, DoublingWritesTwoByTwoBlocksAndKeepsTheStoredSteps) {
    // Rounds down to the start of the block: blockStart(5, 3) = 3 and blockStart(3, 2) = 2.
    const auto blockStart = [](int value, int step) { return value - value % step; };
    for (const auto& [name, copy] : kCopies) {
        for (const int storedStep : {1, 2}) {
            // Doubling is mode 1 for the scaled copy and mode 3 for the blending copy. The row
            // step stays 1.
            const DrawParameters parameters =
                effects({{0, name == std::string("scaled") ? 1 : 3}, {1, storedStep}, {2, 1}});
            // The column step that takes effect is the stored value plus one. Stored 1 gives
            // blocks that touch, and stored 2 leaves one black column after each block.
            const int step = storedStep + 1;
            Bitmap source = sampleBitmap(7, 5);
            std::vector<QImage> results;
            for (int copyNumber = 0; copyNumber < 2; ++copyNumber) {
                Bitmap target = filledBitmap(7, 5, kBlack);
                copy(source, target, {0, 0, 7, 5}, {0, 0, 7, 5}, parameters);
                results.push_back(target.pixels);
            }
            EXPECT_EQ(results[0], results[1]) << name << ": the second copy differs";
            const Bitmap target = test::bitmapOf(results[0]);
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 7; ++x) {
                    const int left = blockStart(x, step);
                    // With step 3, x = 4 gives left = 3; since 4 - 3 = 1 < 2, it takes
                    // sampleColour(3, blockStart(y, 2)). x = 5 gives 2, so it stays black. Row y =
                    // 3 reads source row 2.
                    const QRgb expected =
                        x - left < 2 ? sampleColour(left, blockStart(y, 2)) : kBlack;
                    EXPECT_EQ(pixelAt(target, x, y), expected)
                        << name << " step " << step << " at " << x << "," << y;
                }
        }
    }
}

// The expected source pixel is x * sourceSize / targetSize, truncated. Five into three therefore
// reads columns 0, 1 and 3, since 2 * 5 / 3 = 3.
TEST(ScaledCopy, TakesTheNearestPixelWhenScaling) {
    struct Row {
        const char* name;
        int sourceSize;
        int targetSize;
    };
    const Row rows[] = {{"halving", 8, 4}, {"doubling", 4, 8}, {"five into three", 5, 3}};
    for (const Row& row : rows) {
        Bitmap source = sampleBitmap(row.sourceSize, row.sourceSize);
        // The 1-by-1 target is smaller than the destination rectangle, so the checks below show
        // the copy resizes it and sets depth 32.
        Bitmap target = filledBitmap(1, 1, kBlack);
        scaledCopy(source, target, {0, 0, row.sourceSize, row.sourceSize},
                   {0, 0, row.targetSize, row.targetSize}, DrawParameters{});
        ASSERT_EQ(target.pixels.size(), QSize(row.targetSize, row.targetSize)) << row.name;
        EXPECT_EQ(target.depth, 32);
        for (int y = 0; y < row.targetSize; ++y)
            for (int x = 0; x < row.targetSize; ++x)
                EXPECT_EQ(pixelAt(target, x, y), sampleColour(x * row.sourceSize / row.targetSize,
                                                              y * row.sourceSize / row.targetSize))
                    << row.name << " at " << x << "," << y;
    }
}

TEST(ScaledCopy, RowsFromTheSameSourceRowKeepTheirOwnSkippedColumns) {
    // Doubling the height: target rows 0 and 1 take source row 0 (2 and 3 row 1), but some
    // columns are skipped and keep what each row had.
    struct Row {
        const char* name;
        PixelRect from;
        DrawParameters parameters;
        std::string copied; // "#" where a column is copied
    };
    const Row rows[] = {
        {"every other column", {0, 0, 4, 2}, effects({{1, 2}}), "#.#."},
        // A negative width mirrors: columns 2 and 3 would take source columns -1 and -2.
        {"columns outside the source", {1, 0, -4, 2}, DrawParameters{}, "##.."},
    };
    // A white source over a sample target lets every pixel that was not copied show its own row's
    // sample colour. A row copied whole from its twin row would show the wrong colour.
    for (const Row& row : rows) {
        Bitmap source = filledBitmap(4, 2, kWhite);
        Bitmap target = sampleBitmap(4, 4);
        // The source is 2 rows high and the destination 4, so each source row feeds two target
        // rows.
        scaledCopy(source, target, row.from, {0, 0, 4, 4}, row.parameters);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(pixelAt(target, x, y), row.copied[static_cast<std::size_t>(x)] == '#'
                                                     ? kWhite
                                                     : sampleColour(x, y))
                    << row.name << " at " << x << "," << y;
    }
}

// The destination rectangle ends at 6 by 3, so the 1-by-1 target grows to that size. Its old pixel
// (0,0) stays black, the new area is white, and the grey copy shows as "?".
TEST(ScaledCopy, GrowsTheTargetWithWhite) {
    Bitmap source = filledBitmap(2, 2, kGrey);
    Bitmap target = filledBitmap(1, 1, kBlack);
    scaledCopy(source, target, {0, 0, 2, 2}, {2, 1, 4, 2}, DrawParameters{});
    EXPECT_EQ(pattern(target), (std::vector<std::string>{".#####", "##????", "##????"}));
}

TEST(ScaledCopy, LeftEdgeTestOfColumnsOnlyOutsideDoubling) {
    // Column test in mode 0: columns with dx + u < 0 are left out, so target column 0 takes
    // source column 1. Doubling tests only rows: the block of u = 0 covers columns -1 and 0.
    struct Row {
        int mode;
        std::vector<QRgb> expected;
    };
    // In mode 0, u runs from 0 to 3, so target column 3 is never written. In mode 1 the block of u
    // = 2 covers columns 1 and 2 with source column 2.
    const Row rows[] = {
        {0, {sampleColour(1, 0), sampleColour(2, 0), sampleColour(3, 0), kBlack}},
        {1, {sampleColour(0, 0), sampleColour(2, 0), sampleColour(2, 0), kBlack}},
    };
    for (const Row& row : rows) {
        Bitmap source = sampleBitmap(4, 1);
        Bitmap target = filledBitmap(4, 1, kBlack);
        scaledCopy(source, target, {0, 0, 4, 1}, {-1, 0, 4, 1}, effects({{0, row.mode}}));
        EXPECT_EQ(firstRow(target), row.expected) << "mode " << row.mode;
    }
}

TEST(BlendingCopy, SkipsTheKeyColour) {
    const QRgb key = qRgb(10, 20, 30);
    const QRgb a = qRgb(1, 2, 3);
    const QRgb b = qRgb(4, 5, 6);
    struct Row {
        const char* name;
        bool useKey;
        std::int64_t keyColour;
        int fromX;
        std::vector<QRgb> expected;
    };
    // A key of -1 takes the colour of the first pixel of the copied area. From column 1 that pixel
    // is a, so a is skipped and the key-coloured pixel is copied.
    const Row rows[] = {
        {"explicit key", true, fromQRgb(key), 0, {kBlack, a, kBlack, b}},
        {"key -1 is the first source pixel", true, -1, 0, {kBlack, a, kBlack, b}},
        {"key -1 from a later column", true, -1, 1, {kBlack, key, b, kBlack}},
        {"key flag off", false, fromQRgb(key), 0, {key, a, key, b}},
    };
    for (const Row& row : rows) {
        Bitmap source = filledBitmap(4, 1, key);
        source.pixels.setPixel(1, 0, a);
        source.pixels.setPixel(3, 0, b);
        Bitmap target = filledBitmap(4, 1, kBlack);
        // The width shrinks with fromX so the source rectangle stays inside the source. With fromX
        // 1, target column 3 is not written.
        const int width = 4 - row.fromX;
        blendingCopy(source, target, {row.fromX, 0, width, 1}, {0, 0, width, 1}, row.useKey,
                     row.keyColour, DrawParameters{});
        EXPECT_EQ(firstRow(target), row.expected) << row.name;
    }
}

TEST(BlendingCopy, ByteOffsetsReadTheNeighbouringBytesOfA24BitRow) {
    // As a 24-bit row the source is the bytes 01 02 03 11 12 13 21 22 23 (blue, green, red).
    struct Row {
        const char* name;
        std::array<int, 3> offsets;
        std::vector<QRgb> expected; // black: a byte fell outside the row and the pixel is skipped
    };
    const Row rows[] = {
        {"blue from the green byte",
         {1, 0, 0},
         {qRgb(0x03, 0x02, 0x02), qRgb(0x13, 0x12, 0x12), qRgb(0x23, 0x22, 0x22)}},
        {"red from the next pixel's blue",
         {0, 0, 1},
         {qRgb(0x11, 0x02, 0x01), qRgb(0x21, 0x12, 0x11), kBlack}},
        {"blue from the previous pixel's red",
         {-1, 0, 0},
         {kBlack, qRgb(0x13, 0x12, 0x03), qRgb(0x23, 0x22, 0x13)}},
        {"green from the next pixel's green",
         {0, 3, 0},
         {qRgb(0x03, 0x12, 0x01), qRgb(0x13, 0x22, 0x11), kBlack}},
        {"far outside the row", {0, 0, 1 << 30}, {kBlack, kBlack, kBlack}},
    };
    for (const Row& row : rows) {
        Bitmap source = filledBitmap(3, 1, kBlack);
        for (int x = 0; x < 3; ++x)
            source.pixels.setPixel(x, 0, qRgb(0x10 * x + 3, 0x10 * x + 2, 0x10 * x + 1));
        Bitmap target = filledBitmap(3, 1, kBlack);
        // Slots 6, 7 and 8 move the blue, green and red reads by that many bytes along the row.
        blendingCopy(source, target, {0, 0, 3, 1}, {0, 0, 3, 1}, false, 0,
                     effects({{6, row.offsets[0]}, {7, row.offsets[1]}, {8, row.offsets[2]}}));
        EXPECT_EQ(firstRow(target), row.expected) << row.name;
    }
}

TEST(BlendingCopy, CycleAndHoldModesCountThroughTheWholeCopy) {
    const QRgb green = qRgb(0, 255, 0), red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    struct Row {
        const char* name;
        DrawParameters parameters;
        int width, height;
        std::vector<QRgb> expected; // row by row
    };
    const QRgb s2 = sampleColour(2, 0), s5 = sampleColour(5, 0);
    // The rows expect n = 0 to write blue, 1 green and 2 red. With slot 9 at 3 the count runs 1,
    // 2, 3, 0, and n = 3 writes nothing, so that pixel stays black.
    const Row rows[] = {
        // n counts 1, 2, 0, ...: green, red, blue; the count goes on into the next row.
        {"cycle of 2", effects({{0, 1}}), 2, 2, {green, red, blue, green}},
        {"cycle of 3 skips channel 3",
         effects({{0, 1}, {9, 3}}),
         7,
         1,
         {green, red, kBlack, blue, green, red, kBlack}},
        {"cycle of a channel taking no part", effects({{0, 1}, {4, 0}}), 3, 1, {kBlack, red, blue}},
        // The held bytes start at 0 and take the blend when n comes back to 0.
        {"hold", effects({{0, 2}}), 6, 1, {kBlack, kBlack, s2, s2, s2, s5}},
        {"hold without green", effects({{0, 2}, {4, 0}}), 3, 1, {kBlack, kBlack, s2 & 0xFFFF00FF}},
    };
    for (const Row& row : rows) {
        // Cycle rows use a white source, so the one channel written reads 255 over black. Hold
        // rows use sample pixels, so each held colour shows which source column it came from.
        const bool white = row.parameters.effects[0] == 1;
        Bitmap source = white ? filledBitmap(row.width, row.height, kWhite)
                              : sampleBitmap(row.width, row.height);
        Bitmap target = filledBitmap(row.width, row.height, kBlack);
        blendingCopy(source, target, {0, 0, row.width, row.height}, {0, 0, row.width, row.height},
                     false, 0, row.parameters);
        std::vector<QRgb> pixels;
        for (int y = 0; y < row.height; ++y)
            for (int x = 0; x < row.width; ++x)
                pixels.push_back(pixelAt(target, x, y));
        EXPECT_EQ(pixels, row.expected) << row.name;
    }
}

// Modes 4 and -1 must leave the black target as it was.
TEST(BlendingCopy, ModesAbove3WriteNothing) {
    for (const int mode : {4, -1}) {
        Bitmap source = filledBitmap(2, 2, kWhite);
        Bitmap target = filledBitmap(2, 2, kBlack);
        blendingCopy(source, target, {0, 0, 2, 2}, {0, 0, 2, 2}, false, 0, effects({{0, mode}}));
        EXPECT_EQ(pattern(target), (std::vector<std::string>{"..", ".."})) << mode;
    }
}

TEST(BlendingCopy, SourceColumnIsKeptTo16Bits) {
    // The width 65540 lets column 65537 differ from column 1 = 65537 - 65536. Red marks column 1
    // and green marks column 65537.
    Bitmap source = filledBitmap(65540, 1, kBlack);
    source.pixels.setPixel(1, 0, qRgb(255, 0, 0));
    source.pixels.setPixel(65537, 0, qRgb(0, 255, 0));
    Bitmap blended = filledBitmap(1, 1, kBlack);
    // The blending copy is expected to read column 1 (red), while the scaled copy reads the real
    // column 65537 (green).
    blendingCopy(source, blended, {65537, 0, 1, 1}, {0, 0, 1, 1}, false, 0, DrawParameters{});
    EXPECT_EQ(pixelAt(blended, 0, 0), qRgb(255, 0, 0));
    Bitmap scaled = filledBitmap(1, 1, kBlack);
    scaledCopy(source, scaled, {65537, 0, 1, 1}, {0, 0, 1, 1}, DrawParameters{});
    EXPECT_EQ(pixelAt(scaled, 0, 0), qRgb(0, 255, 0));
}

TEST(Copies, CopyOntoItselfReadsTheOriginalPixels) {
    for (const auto& [name, copy] : kCopies) {
        for (const int shift : {1, -1}) {
            Bitmap bitmap = sampleBitmap(6, 2);
            const QImage original = bitmap.pixels.copy();
            // Shift 1 copies columns 0..4 onto 1..5, and shift -1 copies 1..5 onto 0..4. Both
            // overlap their own source.
            const int from = shift > 0 ? 0 : 1;
            copy(bitmap, bitmap, {from, 0, 5, 2}, {from + shift, 0, 5, 2}, DrawParameters{});
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 6; ++x) {
                    // Inside the destination columns a pixel takes the original at x - shift;
                    // anywhere else it keeps its own original.
                    const int taken =
                        x - shift >= 0 && x - shift < 6 && x >= from + shift && x < from + shift + 5
                            ? x - shift
                            : x;
                    EXPECT_EQ(pixelAt(bitmap, x, y), original.pixel(taken, y))
                        << name << " shift " << shift << " at " << x << "," << y;
                }
        }
        // Doubling the left half of a bitmap over the whole of it.
        Bitmap bitmap = sampleBitmap(8, 1);
        // If the copy read pixels it had already written, column 2 would get the colour just
        // written into column 1 (original column 0) instead of original column 1.
        copy(bitmap, bitmap, {0, 0, 4, 1}, {0, 0, 8, 1}, DrawParameters{});
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(pixelAt(bitmap, x, 0), sampleColour(x / 2, 0)) << name << " at " << x;
    }
}

} // namespace
} // namespace zov
