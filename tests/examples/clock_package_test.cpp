// The clock demo run as a user runs it: the engine on build/examples/clock.zov, its drawing read
// back from the X server.
#include "engine_process.h"
#include "screen_pixels.h"
#include "x_desktop.h"

#include <QImage>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace zov::testing {
namespace {

using namespace std::chrono_literals;

bool isColour(const ScreenPixel& pixel, int red, int green, int blue, int slack = 0) {
    return pixel.read && std::abs(pixel.red - red) <= slack &&
           std::abs(pixel.green - green) <= slack && std::abs(pixel.blue - blue) <= slack;
}

TEST(ClockPackage, DrawsTheDialOverItsPictureWithATranslucentBand) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run the tests inside tools/test-session.sh)";
    XDesktop desktop;
    ASSERT_TRUE(desktop.open());
    EngineProcess engine({ZOV_ENGINE_PATH, ZOV_CLOCK_PACKAGE},
                         {"ZOV_MESSAGEBOX=1", "ZOV_TRACE_ERRORS=1"});
    const std::uint32_t window = desktop.windowOf(engine.pid());
    ASSERT_NE(window, 0u) << "the clock's window never showed";
    // The window goes where the script puts it on the engine's first idle pass; then the
    // orange hub of the hands shows that the first frame is on the screen.
    ScreenArea area;
    const auto shown = [&](int x, int y) { return screenPixel(area.left + x, area.top + y); };
    bool drawn = false;
    for (int wait = 0; wait < 200 && !drawn; ++wait) {
        area = desktop.clientArea(window);
        drawn = area.left == 200 && area.top == 150 && isColour(shown(110, 110), 255, 153, 51);
        if (!drawn) std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(drawn);
    EXPECT_EQ(area.width, 220);
    EXPECT_EQ(area.height, 260);
    // The white ring at the top of the dial.
    EXPECT_TRUE(isColour(shown(110, 21), 255, 255, 255));
    // Below the dial: the packaged picture, darkened to 45 % inside the band.
    const QImage face(QString::fromLocal8Bit(ZOV_CLOCK_FACE));
    ASSERT_FALSE(face.isNull());
    const QRgb above = face.pixel(4, 205);
    EXPECT_TRUE(isColour(shown(4, 205), qRed(above), qGreen(above), qBlue(above), 3));
    const QRgb inBand = face.pixel(4, 255);
    EXPECT_TRUE(isColour(shown(4, 255), qRed(inBand) * 45 / 100, qGreen(inBand) * 45 / 100,
                         qBlue(inBand) * 45 / 100, 3));

    desktop.pressEscape();
    EXPECT_EQ(engine.waitForExit(), 0);
    for (const auto& line : engine.lines())
        EXPECT_FALSE(line.starts_with("zov-error:")) << line;
}

} // namespace
} // namespace zov::testing
