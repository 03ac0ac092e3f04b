// The bundled demo as a newcomer meets it, in a desktop session with a compositing manager and
// a system tray: a round, see-through clock with a tab, that glides on when thrown and ends with
// a click on its tray icon, or from the icon's menu.
#include "../desktop/x11_probe.h"
#include "engine_process.h"
#include "x_desktop.h"

#include <QRegion>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace zov::testing {
namespace {

using namespace std::chrono_literals;

// Where the engine's one icon in the system tray is on the screen; empty when it has none.
QRect trayIconOf(X11Probe& probe, const EngineProcess& engine) {
    std::vector<std::uint32_t> icons;
    for (int wait = 0; wait < 100 && icons.empty(); ++wait) {
        std::this_thread::sleep_for(20ms);
        icons = probe.embeddedWindowsOf(static_cast<std::uint32_t>(engine.pid()));
    }
    return icons.size() == 1 ? probe.screenGeometry(icons[0]) : QRect();
}

void expectNoScriptErrors(const EngineProcess& engine) {
    for (const auto& line : engine.lines())
        EXPECT_FALSE(line.starts_with("zov-error:")) << line;
}

TEST(DemoWidget, IsARoundSeeThroughClockThatGlidesAndEndsFromTheTray) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run the tests inside tools/test-session.sh)";
    XDesktop desktop;
    X11Probe probe;
    EngineProcess engine({ZOV_ENGINE_PATH, ZOV_DEMO_PACKAGE}, {"ZOV_TRACE_ERRORS=1"});
    const std::uint32_t window = desktop.windowOf(engine.pid());
    ASSERT_NE(window, 0u) << "the demo's window never showed";

    // The outline: a disc of 200 pixels and a tab below it, the corners cut away.
    QRegion shape;
    for (int wait = 0; wait < 100 && shape.isEmpty(); ++wait) {
        std::this_thread::sleep_for(20ms);
        for (const QRect& rect : probe.shapeRectangles(window))
            shape += rect;
    }
    EXPECT_TRUE(shape.contains(QPoint(100, 100)));
    EXPECT_TRUE(shape.contains(QPoint(100, 220))) << "the tab";
    EXPECT_FALSE(shape.contains(QPoint(3, 3)));
    EXPECT_FALSE(shape.contains(QPoint(20, 220)));
    const auto opacity = probe.cardinal(window, "_NET_WM_WINDOW_OPACITY");
    ASSERT_TRUE(opacity);
    EXPECT_NEAR(*opacity / 4294967295.0, 215 / 255.0, 0.01);

    // Thrown down and to the right, it goes on moving after the button is up.
    ScreenArea start = desktop.clientArea(window);
    for (int wait = 0; wait < 100 && start.left == 0; ++wait) { // until the idle pass placed it
        std::this_thread::sleep_for(20ms);
        start = desktop.clientArea(window);
    }
    desktop.drag(start.left + 100, start.top + 100, 150, 60);
    const ScreenArea released = desktop.clientArea(window);
    std::this_thread::sleep_for(300ms);
    const ScreenArea gliding = desktop.clientArea(window);
    EXPECT_GT(gliding.left, released.left) << "the window stopped when the button came up";

    // A click on the tray icon ends the demo.
    const QRect icon = trayIconOf(probe, engine);
    ASSERT_TRUE(icon.isValid()) << "no tray icon";
    desktop.click(icon.center().x(), icon.center().y());
    EXPECT_EQ(engine.waitForExit(), 0);
    expectNoScriptErrors(engine);
}

// A right click on the tray icon opens its menu: "Stay on top" (checked, as the clock starts
// above other windows) takes the clock off the top, and "Quit", the last item, ends it.
TEST(DemoWidget, ItsTrayMenuTogglesStayingOnTopAndQuits) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run the tests inside tools/test-session.sh)";
    XDesktop desktop;
    X11Probe probe;
    EngineProcess engine({ZOV_ENGINE_PATH, ZOV_DEMO_PACKAGE}, {"ZOV_TRACE_ERRORS=1"});
    const std::uint32_t window = desktop.windowOf(engine.pid());
    ASSERT_NE(window, 0u) << "the demo's window never showed";
    const QRect icon = trayIconOf(probe, engine);
    ASSERT_TRUE(icon.isValid()) << "no tray icon";
    const auto above = [&] {
        return probe.hasAtom(window, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE");
    };
    EXPECT_TRUE(above());

    const auto chooseFromMenu = [&](const char* key) {
        desktop.movePointer(icon.center().x(), icon.center().y());
        std::this_thread::sleep_for(100ms);
        desktop.button(3, true);
        desktop.button(3, false);
        std::this_thread::sleep_for(500ms); // the menu opens
        desktop.pressKey(key);
        desktop.pressKey("Return");
    };
    chooseFromMenu("Down"); // the first item
    for (int wait = 0; wait < 100 && above(); ++wait)
        std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(above()) << "stay on top was not turned off";

    chooseFromMenu("Up"); // from the end: the last item
    EXPECT_EQ(engine.waitForExit(), 0);
    expectNoScriptErrors(engine);
}

} // namespace
} // namespace zov::testing
