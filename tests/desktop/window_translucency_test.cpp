// Translucent and cut-out windows as a user sees them through a compositing manager: the pixels
// on the screen where a half-transparent window lies over another, and where real clicks land
// on a key-coloured cut-out and on a window that lets clicks through.
#include "../examples/screen_pixels.h"
#include "../examples/x_desktop.h"
#include "desktop_fixture.h"
#include "x11_window_stack.h"

namespace zov::testing {
namespace {

constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kMagenta = 0xFFFF00FF;
constexpr int kMagentaKey = 0xFF00FF; // a colour value: blue, green and red bytes

constexpr std::string_view kClickEvents = R"q(
event.mouse:down:below
&log = &log"below,"
event.end
event.mouse:down:above
&log = &log"above,"
event.end
)q";

class TranslucencyTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        if (IsSkipped()) return;
        startEngine(kClickEvents);
        if (!x11::compositorRunning())
            GTEST_SKIP() << "no compositing manager (run inside tools/test-session.sh "
                            "--compositor)";
        run("&log = \"\"");
        // A red window, and over it a blue one whose left half is magenta. The upper one stays
        // on top: the window manager raises the window a click lands on.
        paintedWindow("below", false, QRect(100, 100, 300, 200), kRed);
        paintedWindow("above", true, QRect(150, 150, 100, 100), kBlue);
        QImage& above = desktop->table[2].backBitmap.pixels;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 50; ++x)
                above.setPixel(x, y, kMagenta);
        form(2).update();
        settle();
    }

    void paintedWindow(const std::string& group, bool onTop, const QRect& place, QRgb colour) {
        const std::string index =
            run("window.create(1, \"" + group + "\", 0, " + (onTop ? "1" : "0") + ")");
        run("window." + index + ".pos(" + std::to_string(place.x()) + ", " +
            std::to_string(place.y()) + ", " + std::to_string(place.width()) + ", " +
            std::to_string(place.height()) + ")");
        settle();
        WindowSlot& slot = desktop->table[static_cast<std::size_t>(std::stoi(index))];
        slot.backBitmap.pixels = QImage(place.size(), QImage::Format_RGB32);
        slot.backBitmap.pixels.fill(colour);
        slot.backBitmap.depth = 24;
        slot.form->update();
    }

    // The screen point of a point inside the upper window.
    QPoint onUpper(int x, int y) { return form(2).mapToGlobal(QPoint(x, y)); }

    // Clicks at the screen point, coming from just beside it, and waits until the script has
    // logged `expected`.
    bool clickLogs(QPoint point, const std::string& expected) {
        run("&log = \"\"");
        pointer_.movePointer(point.x() - 5, point.y() - 5);
        settle(100);
        pointer_.click(point.x(), point.y());
        return waitUntil([&] { return var("log") == expected; });
    }

    // The colour shown at a screen point once the compositing manager has drawn it.
    ScreenPixel shownAt(QPoint point, QRgb expected) {
        ScreenPixel pixel;
        waitUntil([&] {
            pixel = screenPixel(point.x(), point.y());
            return pixel.read &&
                   qRgb(pixel.red, pixel.green, pixel.blue) == (expected | 0xFF000000);
        });
        return pixel;
    }

    XDesktop pointer_;
};

TEST_F(TranslucencyTest, AHalfTransparentWindowShowsTheWindowBelowThroughIt) {
    const QPoint point = onUpper(75, 50);
    const ScreenPixel opaque = shownAt(point, kBlue);
    EXPECT_EQ(opaque.blue, 255) << "the blue window before it fades";

    EXPECT_EQ(run("window.2.transparency(, 128)"), "1");
    ScreenPixel mixed;
    EXPECT_TRUE(waitUntil([&] {
        mixed = screenPixel(point.x(), point.y());
        return mixed.read && mixed.red > 100;
    }));
    EXPECT_NEAR(mixed.red, 127, 3);
    EXPECT_NEAR(mixed.blue, 128, 3);
    EXPECT_EQ(mixed.green, 0);

    EXPECT_EQ(run("window.2.transparency()"), "1");
    EXPECT_EQ(shownAt(point, kBlue).red, 0) << "the look from before comes back";
}

TEST_F(TranslucencyTest, ClicksOnACutOutReachTheWindowBelow) {
    EXPECT_EQ(run("window.2.transparency(" + std::to_string(kMagentaKey) + ")"), "1");
    settle();
    EXPECT_EQ(shownAt(onUpper(25, 50), kRed).red, 255) << "the red window shows through";
    EXPECT_TRUE(clickLogs(onUpper(25, 50), "below,")) << var("log");
    EXPECT_TRUE(clickLogs(onUpper(75, 50), "above,")) << var("log");
}

TEST_F(TranslucencyTest, AClickThroughWindowLetsEveryClickThrough) {
    EXPECT_EQ(run("window.2.transparency(, 255, 1)"), "1");
    settle();
    EXPECT_TRUE(clickLogs(onUpper(75, 50), "below,")) << var("log");
    run("window.2.borderstyle(1)"); // the window's flags made anew keep the click-through
    settle();
    EXPECT_TRUE(clickLogs(onUpper(75, 50), "below,")) << var("log");
    EXPECT_EQ(run("window.2.transparency()"), "1");
    settle();
    EXPECT_TRUE(clickLogs(onUpper(75, 50), "above,")) << var("log");
}

} // namespace
} // namespace zov::testing
