// The screen command on the test session's X server: monitors, the work area, display modes, and
// pixels a window painted, read back one at a time and copied into an image.
#include "desktop_fixture.h"
#include "image_table.h"
#include "x_outside.h"

namespace zov::testing {
namespace {

// Colour values as the engine reads them back for the two halves that paintMainWindow draws.
constexpr std::string_view kRed = "255";
constexpr std::string_view kBlue = "16711680";

// The main window at 100, 120, 60 by 40: red on the left half, blue on the right.
class ScreenTest : public DesktopTest {
protected:
    // Draws into the window's picture, then repaints it and waits until the screen shows it. Every
    // test using this starts from a window that is visibly painted.
    void paintMainWindow() {
        startEngine();
        run("window.0.pos(100, 120, 60, 40)");
        run("draw.0.size(60, 40)");
        run("draw.0.rect(0, 0, 30, 40, 255, 0)");
        run("draw.0.rect(30, 0, 30, 40, 16711680, 0)");
        // Checking the drawn picture first means a later failure points at showing it, not at
        // drawing it.
        ASSERT_EQ(run("draw.0.getpixel(31, 1)"), kBlue);
        run("window.0.repaint()");
        // 159, 159 is the window's bottom-right pixel (100 + 60 - 1, 120 + 40 - 1), in the blue
        // half.
        ASSERT_TRUE(waitUntil([&] { return run("screen.getpixel(159, 159)") == kBlue; }))
            << "the window never showed its picture";
    }
};

TEST_F(ScreenTest, GetPixelReadsWhatAWindowShows) {
    paintMainWindow();
    // 129 is the last red column (100 + 30 - 1) and 130 the first blue one. Points off the 1280 by
    // 1024 screen read as -1.
    expectRows({
        {"screen.getpixel(100, 120)", kRed},
        {"screen.getpixel(129, 159)", kRed},
        {"screen.getpixel(130, 120)", kBlue},
        {"screen.getpixel(-1, 0)", "-1"},
        {"screen.getpixel(1280, 0)", "-1"},
        {"screen.getpixel(0, 99999999)", "-1"},
    });
}

TEST_F(ScreenTest, CopyToTakesTheScreenPixelByPixel) {
    paintMainWindow();
    // Image -1 starts at 2 by 2, so the copy must grow it to hold the rectangle.
    run("draw.-1.size(2, 2)");
    // The call copies the rectangle at 95, 115, 70 by 50, into image -1 at offset 5, 6. The
    // window's corner at 100, 120 therefore lands at 100 - 95 + 5 = 10 and 120 - 115 + 6 = 11.
    run("screen.copyto.-1(95, 115, 70, 50, 5, 6)");
    const QImage& copy = stateOf<ImageTable>(*engine).at(0).pixels;
    ASSERT_EQ(copy.size(), QSize(70, 50)) << "grown to the rectangle's size";
    // The window's own drawn picture, the source that the screen pixels should match.
    const QImage& painted = desktop->table[0].backBitmap.pixels;
    for (int y = 0; y < 39; ++y) // the last row would land past the image
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(copy.pixel(x + 10, y + 11), painted.pixel(x, y)) << x << ", " << y;

    // Without arguments: the whole screen into the image, from its corner.
    run("screen.copyto.-2()");
    const QImage& whole = stateOf<ImageTable>(*engine).at(1).pixels;
    EXPECT_EQ(whole.size(), QSize(1280, 1024));
    // 101, 121 lies in the window's red half. fromQRgb turns the image pixel into the engine's
    // colour number.
    EXPECT_EQ(fromQRgb(whole.pixel(101, 121)), 255u);

    // Off the screen nothing is copied; huge rectangles and offsets end nothing.
    run("draw.-3.size(4, 4)");
    run("draw.-3.rect(0, 0, 4, 4, 65280, 0)");
    // This rectangle lies wholly off the screen, so image -3 keeps its green fill.
    run("screen.copyto.-3(-10, -10, 4, 4)");
    EXPECT_EQ(run("draw.-3.getpixel(0, 0, 3, 3)"), "65280^^65280");
    // Values near the int limits, whose sums overflow, must neither fail nor raise an error.
    run("screen.copyto.-3(2000000000, 0, 2000000000, 2000000000, -2000000000, 5)");
    run("screen.copyto.-3(0, 0, 10, 10, 2147483647, 2147483647)");
    EXPECT_EQ(lastError(), "");
    // Index -300 names no image.
    expectError("screen.copyto.-300()", "Invalid image.");
}

TEST_F(ScreenTest, MonitorsWorkAreaAndSizeOfOneScreen) {
    // The defaults for a single screen: monitor 1 does not exist and reads as empty.
    expectRows({
        {"screen.monitor.count()", "1"},
        {"screen.monitor.left()", "0"},
        {"screen.monitor.width(0)", "1280"},
        {"screen.monitor.height(0)", "1024"},
        {"screen.monitor.width(1)", ""},
        {"screen.width()", "1280"},
        {"screen.height()", "1024"},
        {"screen.desktop.top()", "0"},
        {"screen.desktop.height()", "1024"},
    });
    expectError("screen.monitor.depth()", "Syntax Error or Unknown keyword or function");
}

TEST_F(ScreenTest, WorkAreaLeavesOutADock) {
    XOutside outside;
    outside.addDock(40);
    // A 40-pixel dock along the top moves the work area's top to 40 and leaves 1024 - 40 = 984
    // rows.
    ASSERT_TRUE(waitUntil([&] { return run("screen.desktop.top()") == "40"; }))
        << "the window manager never reserved the dock's strip";
    expectRows({{"screen.desktop.left()", "0"},
                {"screen.desktop.width()", "1280"},
                {"screen.desktop.height()", "984"}});
}

TEST_F(ScreenTest, TwoMonitorsWithThePrimaryFirst) {
    XOutside outside;
    // The right half is primary, so it comes first as monitor 0 at left 640. The screen width and
    // work area follow the primary monitor.
    outside.splitMonitors();
    expectRows({
        {"screen.monitor.count()", "2"},
        {"screen.monitor.left(0)", "640"},
        {"screen.monitor.width(0)", "640"},
        {"screen.monitor.left(1)", "0"},
        {"screen.monitor.height(1)", "1024"},
        {"screen.width()", "640"},
        {"screen.desktop.left()", "640"},
        {"screen.desktop.width()", "640"},
    });
}

TEST_F(ScreenTest, ResolutionSwitchesToAnOfferedModeAndBack) {
    XOutside outside;
    outside.addMode(1024, 768);
    // The 1024 by 768 mode is offered, so it is accepted, here even with a depth of 16. Afterwards
    // x 1100 is past the new width and reads as -1.
    expectRows({
        {"screen.resolution.set(800, 600)", "0"}, // not offered: nothing changes
        {"screen.width()", "1280"},
        {"screen.resolution.set(1024, 768, 16)", "1"},
        {"screen.width()", "1024"},
        {"screen.height()", "768"},
        {"screen.getpixel(1100, 10)", "-1"},
        {"screen.resolution.set(1280, 1024)", "1"},
        {"screen.resolution.set(1024, 768)", "1"},
        {"screen.resolution.restore()", ""},
        {"screen.width()", "1280"},
        {"screen.height()", "1024"},
        {"screen.resolution.restore()", ""}, // nothing left to restore
        {"screen.width()", "1280"},
    });
}

} // namespace
} // namespace zov::testing
