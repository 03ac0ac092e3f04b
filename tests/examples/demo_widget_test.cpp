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
#include <optional>
#include <thread>

namespace zov::testing {
namespace {

using namespace std::chrono_literals;

// The demo started as a user starts it, until its window shows.
class DemoWidget : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs an X display (run the tests inside tools/test-session.sh)";
        engine_.emplace(std::vector<std::string>{ZOV_ENGINE_PATH, ZOV_DEMO_PACKAGE},
                        std::vector<std::string>{"ZOV_TRACE_ERRORS=1"});
        window_ = desktop_.windowOf(engine_->pid());
        ASSERT_NE(window_, 0u) << "the demo's window never showed";
    }

    // Where the engine's one icon in the system tray is on the screen; empty when it has none.
    QRect trayIcon() {
        std::vector<std::uint32_t> icons;
        for (int wait = 0; wait < 100 && icons.empty(); ++wait) {
            std::this_thread::sleep_for(20ms);
            icons = probe_.embeddedWindowsOf(static_cast<std::uint32_t>(engine_->pid()));
        }
        return icons.size() == 1 ? probe_.screenGeometry(icons[0]) : QRect();
    }

    void expectNoScriptErrors() {
        for (const auto& line : engine_->lines())
            EXPECT_FALSE(line.starts_with("zov-error:")) << line;
    }

    XDesktop desktop_;
    X11Probe probe_;
    std::optional<EngineProcess> engine_;
    std::uint32_t window_ = 0;
};

TEST_F(DemoWidget, IsARoundSeeThroughClockThatGlidesAndEndsFromTheTray) {

    // The outline: a disc of 200 pixels and a tab below it, the corners cut away.
    QRegion shape;
    for (int wait = 0; wait < 100 && shape.isEmpty(); ++wait) {
        std::this_thread::sleep_for(20ms);
        for (const QRect& rect : probe_.shapeRectangles(window_))
            shape += rect;
    }
    EXPECT_TRUE(shape.contains(QPoint(100, 100)));
    EXPECT_TRUE(shape.contains(QPoint(100, 220))) << "the tab";
    EXPECT_FALSE(shape.contains(QPoint(3, 3)));
    EXPECT_FALSE(shape.contains(QPoint(20, 220)));
    const auto opacity = probe_.cardinal(window_, "_NET_WM_WINDOW_OPACITY");
    ASSERT_TRUE(opacity);
    EXPECT_NEAR(*opacity / 4294967295.0, 215 / 255.0, 0.01);

    // Thrown down and to the right, it goes on moving after the button is up.
    ScreenArea start = desktop_.clientArea(window_);
    for (int wait = 0; wait < 100 && start.left == 0; ++wait) { // until the idle pass placed it
        std::this_thread::sleep_for(20ms);
        start = desktop_.clientArea(window_);
    }
    desktop_.drag(start.left + 100, start.top + 100, 150, 60);
    const ScreenArea released = desktop_.clientArea(window_);
    std::this_thread::sleep_for(300ms);
    const ScreenArea gliding = desktop_.clientArea(window_);
    EXPECT_GT(gliding.left, released.left) << "the window stopped when the button came up";

    // A click on the tray icon ends the demo.
    const QRect icon = trayIcon();
    ASSERT_TRUE(icon.isValid()) << "no tray icon";
    desktop_.click(icon.center().x(), icon.center().y());
    EXPECT_EQ(engine_->waitForExit(), 0);
    expectNoScriptErrors();
}

// A right click on the tray icon opens its menu: "Stay on top" (checked, as the clock starts
// above other windows) takes the clock off the top, and "Quit", the last item, ends it.
TEST_F(DemoWidget, ItsTrayMenuTogglesStayingOnTopAndQuits) {
    const QRect icon = trayIcon();
    ASSERT_TRUE(icon.isValid()) << "no tray icon";
    const auto above = [&] {
        return probe_.hasAtom(window_, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE");
    };
    EXPECT_TRUE(above());

    const auto chooseFromMenu = [&](const char* key) {
        desktop_.movePointer(icon.center().x(), icon.center().y());
        std::this_thread::sleep_for(100ms);
        desktop_.button(3, true);
        desktop_.button(3, false);
        std::this_thread::sleep_for(500ms); // the menu opens
        desktop_.pressKey(key);
        desktop_.pressKey("Return");
    };
    chooseFromMenu("Down"); // the first item
    for (int wait = 0; wait < 100 && above(); ++wait)
        std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(above()) << "stay on top was not turned off";

    chooseFromMenu("Up"); // from the end: the last item
    EXPECT_EQ(engine_->waitForExit(), 0);
    expectNoScriptErrors();
}

} // namespace
} // namespace zov::testing
