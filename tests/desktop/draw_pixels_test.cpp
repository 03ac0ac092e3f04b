// Pixels, sizes, depths, copies between images with their copy modes, and painting windows from
// their back bitmaps.
#include "desktop_fixture.h"
#include "image_table.h"

#include <QGuiApplication>
#include <QScreen>

namespace zov::testing {
namespace {

// Colours are integers with red in the low byte and blue in the third: 255 is 0x0000FF and
// 16711680 is 0xFF0000.
constexpr std::string_view kRed = "255";
constexpr std::string_view kBlue = "16711680";
constexpr std::string_view kWhite = "16777215";

// Builds the same "^^"-joined text that getpixel returns; joined({"0", kRed}) is "0^^255".
std::string joined(std::initializer_list<std::string_view> colours) {
    std::string list;
    for (const auto colour : colours) {
        if (!list.empty()) list += "^^";
        list += colour;
    }
    return list;
}

// Each pair of arguments is one point; an empty pair is skipped, and a point outside the image
// gives -1.
TEST_F(DesktopTest, GetPixelJoinsUpToSixPixels) {
    run("draw.-1.size(3, 1)");
    run("draw.-1.setpixel(1, 0, 255)");
    run("draw.-1.setpixel(7, 0, 255)"); // outside: nothing, and no growth
    expectRows({
        {"draw.-1.getpixel(0, 0, 1, 0)", joined({"0", kRed})},
        {"draw.-1.getpixel(0, 0, , , 1, 0)", joined({"0", kRed})},
        {"draw.-1.getpixel(2, 0, 1, 0, 0, 0, 1, 0, 2, 0, 1, 0)",
         joined({kWhite, kRed, "0", kRed, kWhite, kRed})},
        {"draw.-1.getpixel(3, 0, 0, -1)", "-1^^-1"},
        {"draw.-1.width()", "3"},
    });
}

// Shrinking cuts the right or bottom part; growing again fills the new area white while the pixels
// that were kept stay.
TEST_F(DesktopTest, SizesShrinkAndGrowKeepingWhatFits) {
    run("draw.-1.size(5, 4)");
    run("draw.-1.setpixel(1, 0, 255)");
    run("draw.-1.width(2)");
    expectRows({{"draw.-1.width()", "2"}, {"draw.-1.height()", "4"}});
    run("draw.-1.width(5)");
    run("draw.-1.height(1)");
    run("draw.-1.height(3)");
    // (1, 0) kept its red through both shrinks; (4, 0) and (1, 2) were cut away and came back
    // white.
    expectRows({{"draw.-1.getpixel(1, 0, 4, 0, 1, 2)", joined({kRed, kWhite, kWhite})},
                {"draw.-1.height()", "3"}});
    // A 0 by 0 image has no pixel, so even (0, 0) gives -1.
    run("draw.-1.size(0, 0)");
    expectRows({{"draw.-1.width()", "0"}, {"draw.-1.getpixel(0, 0)", "-1"}});
}

struct DepthRow {
    int depth;
    std::string_view dark;  // what 0x123456 becomes
    std::string_view light; // what 0x909090 becomes
};

TEST_F(DesktopTest, PixelFormatReducesTheColours) {
    const DepthRow rows[] = {
        {32, "1193046", "9474192"}, {24, "1193046", "9474192"},
        {16, "1061970", "9736852"}, // 0x103452 and 0x949294: five, six and five bits
        {15, "1061202", "9737364"}, // 0x103152 and 0x949494: five bits each
        {8, "1193046", "9474192"},  // two colours fit a palette of their own
        {4, "128", "8421504"},      // the nearest standard colours: maroon and grey
        {1, "0", kWhite},
    };
    for (const auto& row : rows) {
        run("draw.-1.size(2, 1)");
        run("draw.-1.setpixel(0, 0, 1193046)");
        run("draw.-1.setpixel(1, 0, 9474192)");
        run("draw.-1.pixelformat(" + std::to_string(row.depth) + ")");
        EXPECT_EQ(run("draw.-1.getpixel(0, 0, 1, 0)"), joined({row.dark, row.light})) << row.depth;
        EXPECT_EQ(stateOf<ImageTable>(*engine).at(0).depth, row.depth);
    }
    // 7 is not a depth; the table then records depth 1.
    run("draw.-1.pixelformat(7)");
    EXPECT_EQ(stateOf<ImageTable>(*engine).at(0).depth, 1);
}

// The expected value as a function of the pattern, source and destination colours; the
// capture-free lambdas below convert to this pointer type.
struct RasterRow {
    std::string_view name;
    std::uint32_t (*expected)(std::uint32_t pattern, std::uint32_t source,
                              std::uint32_t destination);
};

TEST_F(DesktopTest, SameSizeCopiesCombineByTheCopyMode) {
    // Each value mixes set and clear bits in every channel, so every operation in the table gives
    // a different result.
    constexpr std::uint32_t pattern = 0x0F33C3, source = 0x3C5A99, destination = 0x55AACC;
    const RasterRow rows[] = {
        {"srccopy", [](auto, auto s, auto) { return s; }},
        {"srcand", [](auto, auto s, auto d) { return s & d; }},
        {"srcinvert", [](auto, auto s, auto d) { return s ^ d; }},
        {"srcerase", [](auto, auto s, auto d) { return s & ~d; }},
        {"notsrccopy", [](auto, auto s, auto) { return ~s; }},
        {"notsrcerase", [](auto, auto s, auto d) { return ~(s | d); }},
        {"mergecopy", [](auto p, auto s, auto) { return p & s; }},
        {"mergepaint", [](auto, auto s, auto d) { return ~s | d; }},
        {"patcopy", [](auto p, auto, auto) { return p; }},
        {"patinvert", [](auto p, auto, auto d) { return p ^ d; }},
        {"dstinvert", [](auto, auto, auto d) { return ~d; }},
    };
    // The source is set once: no row writes to image -2.
    run("draw.-2.setpixel(0, 0, " + std::to_string(source) + ")");
    for (const auto& row : rows) {
        // The destination is reset for each row because the previous copy overwrote it.
        run("draw.-1.setpixel(0, 0, " + std::to_string(destination) + ")");
        run("draw.-1.copymode(" + std::string(row.name) + ")");
        run("draw.-1.copymode(nosuchmode)"); // changes nothing
        // The pattern is the destination canvas's brush colour, set straight in the table's state.
        stateOf<ImageTable>(*engine).at(0).canvas.brushColour = QColor(toQRgb(pattern));
        run("draw.-1.copyfrom.-2(0, 0, 1, 1)");
        // Only 24 bits are compared because the negating modes also set the top byte: for
        // dstinvert, ~0x55AACC & 0xFFFFFF is 0xAA5533.
        EXPECT_EQ(run("draw.-1.getpixel(0, 0)"),
                  std::to_string(row.expected(pattern, source, destination) & 0xFFFFFF))
            << row.name;
    }
}

TEST_F(DesktopTest, CopiesExactScaledAndBlended) {
    // An exact copy takes size and depth.
    run("draw.-1.size(3, 2)");
    run("draw.-1.setpixel(2, 1, 255)");
    run("draw.-1.pixelformat(16)");
    // Without arguments, copyfrom copies the whole image, taking its size and its 16-bit depth as
    // well.
    run("draw.-2.copyfrom.-1()");
    expectRows(
        {{"draw.-2.width()", "3"}, {"draw.-2.height()", "2"}, {"draw.-2.getpixel(2, 1)", kRed}});
    EXPECT_EQ(stateOf<ImageTable>(*engine).at(1).depth, 16);

    // A different size scales to the nearest pixels.
    run("draw.-3.size(2, 2)");
    run("draw.-3.setpixel(1, 0, 255)");
    run("draw.-3.setpixel(0, 1, 16711680)");
    // The 2 by 2 area becomes 4 by 4, each pixel a 2 by 2 block: (3, 0) comes from red (1, 0), (0,
    // 3) from blue (0, 1), and (3, 3) from (1, 1), which turned white when -3 grew.
    run("draw.-4.copyfrom.-3(0, 0, 2, 2, 0, 0, 4, 4)");
    expectRows({{"draw.-4.getpixel(0, 0, 3, 0, 2, 1, 0, 3, 1, 2, 3, 3)",
                 joined({"0", kRed, kRed, kBlue, kBlue, kWhite})}});

    // Opacity 50 blends white over black; "m" keeps the opacity set before.
    for (const auto designation : {"-5", "-6", "-7"}) {
        // Emptied and then grown by the rectangle, each target is 2 by 1 and black.
        run("draw." + std::string(designation) + ".size(0, 0)");
        run("draw." + std::string(designation) + ".rect(0, 0, 2, 1, 0)");
    }
    run("draw.-8.rect(0, 0, 2, 1, 16777215)");
    // Half-opaque white over black gives 127 in each channel, which is 8355711.
    run("draw.-5.copyfrom.-8(0, 0, 2, 1, 0, 0, 2, 1, 50)");
    run("draw.-6.copyfrom.-8(0, 0, 2, 1, 0, 0, 2, 1, m)");
    expectRows({{"draw.-5.getpixel(0, 0, 1, 0)", "8355711^^8355711"},
                {"draw.-6.getpixel(0, 0, 1, 0)", "8355711^^8355711"}});
    // A key colour is left out.
    run("draw.-8.setpixel(0, 0, 255)");
    // Opacity 100, key colour on, key 255: the red pixel at (0, 0) is skipped and the target stays
    // black there.
    run("draw.-7.copyfrom.-8(0, 0, 2, 1, 0, 0, 2, 1, 100, 1, 255)");
    expectRows({{"draw.-7.getpixel(0, 0, 1, 0)", joined({"0", kWhite})}});

    // 999 is beyond the image table.
    expectError("draw.-1.copyfrom.999()", "Invalid image.");
}

// The area x 0 to 2 is copied to x 1 to 3. Copying pixel by pixel from left to right would read
// values already written and give 1^^1^^1^^1.
TEST_F(DesktopTest, CopyWithinOneImageReadsTheAreaBeforeWriting) {
    run("draw.-1.size(4, 1)");
    for (int x = 0; x < 4; ++x)
        run("draw.-1.setpixel(" + std::to_string(x) + ", 0, " + std::to_string(x + 1) + ")");
    run("draw.-1.copyfrom.-1(0, 0, 3, 1, 1, 0)");
    expectRows({{"draw.-1.getpixel(0, 0, 1, 0, 2, 0, 3, 0)", "1^^1^^2^^3"}});
}

TEST_F(DesktopTest, PaintShowsTheBackBitmapOnTheWindow) {
    startEngine();
    run("window.main.width(100)");
    run("window.main.height(100)");
    run("draw.m.rect(0, 0, 50, 100, 255)");
    run("draw.m.rect(50, 0, 50, 100, 16711680)");
    run("draw.m.paint()");
    // The window shows what was painted once the X server has drawn it.
    QImage window;
    // Grabs the window again until (x, y) shows `colour` or ten seconds pass; `window` keeps the
    // last grab for the checks that follow.
    const auto shows = [&](int x, int y, QRgb colour) {
        return waitUntil([&] {
            window = QGuiApplication::primaryScreen()->grabWindow(form(0).winId()).toImage();
            return window.pixel(x, y) == colour;
        });
    };
    EXPECT_TRUE(shows(25, 50, qRgb(255, 0, 0)));
    EXPECT_EQ(window.pixel(75, 50), qRgb(0, 0, 255));

    // An area of the bitmap shown elsewhere on the window; the rest stays as it was.
    run("draw.m.paint(0, 0, 10, 10, 60, 0)");
    EXPECT_TRUE(shows(5, 5, qRgb(0, 0, 255)));
    EXPECT_EQ(window.pixel(25, 50), qRgb(255, 0, 0));

    // Image -1 is a memory image, not a window, so it cannot be painted.
    expectError("draw.-1.paint()", "The window index is invalid.");
}

} // namespace
} // namespace zov::testing
