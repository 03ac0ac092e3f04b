// The click-counting example run as a user runs it: the engine on build/examples/clicks.zov,
// with the mouse and the keyboard of the test session's X server.
#include "engine_process.h"
#include "x_desktop.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace zov::testing {
namespace {

using namespace std::chrono_literals;

std::string clickMessage(int count) {
    return "zov-message: Click number " + std::to_string(count) +
           "\\nEscape or a right click ends the package.";
}

TEST(ClicksPackage, CountsClicksMovesWithTheMouseAndEndsOnEscape) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run the tests inside tools/test-session.sh)";
    XDesktop desktop;
    ASSERT_TRUE(desktop.open());
    EngineProcess engine({ZOV_ENGINE_PATH, ZOV_CLICKS_PACKAGE},
                         {"ZOV_MESSAGEBOX=1", "ZOV_TRACE_ERRORS=1"});
    const std::uint32_t window = desktop.windowOf(engine.pid());
    ASSERT_NE(window, 0u) << "the window never showed";
    EXPECT_EQ(desktop.title(window), "zovengine clicks: click me, drag me");
    // The script puts the window's frame at 160, 120 on the engine's first idle pass; its client
    // area then lies just inside that corner and stays there.
    const auto placed = [](const ScreenArea& area) {
        return area.left >= 160 && area.left < 200 && area.top >= 120 && area.top < 180;
    };
    ScreenArea before = desktop.clientArea(window);
    for (int wait = 0, steady = 0; wait < 200 && steady < 3; ++wait) {
        std::this_thread::sleep_for(50ms);
        const ScreenArea now = desktop.clientArea(window);
        steady = placed(now) && now.left == before.left && now.top == before.top ? steady + 1 : 0;
        before = now;
    }
    ASSERT_TRUE(placed(before)) << before.left << ", " << before.top;
    EXPECT_EQ(before.width, 420);
    EXPECT_EQ(before.height, 240);
    const int x = before.left + before.width / 2;
    const int y = before.top + before.height / 2;

    desktop.click(x, y);
    EXPECT_TRUE(engine.waitForLine(clickMessage(1)));

    // A press held past the drag delay, then moved, drags the window and is no click.
    std::this_thread::sleep_for(600ms); // not a double click
    desktop.drag(x, y, 60, 40);
    ScreenArea after = before;
    for (int wait = 0; wait < 100 && after.left == before.left; ++wait) {
        std::this_thread::sleep_for(20ms);
        after = desktop.clientArea(window);
    }
    EXPECT_EQ(after.left - before.left, 60);
    EXPECT_EQ(after.top - before.top, 40);

    std::this_thread::sleep_for(600ms);
    desktop.click(x + 60, y + 40);
    EXPECT_TRUE(engine.waitForLine(clickMessage(2)));

    desktop.pressEscape();
    EXPECT_EQ(engine.waitForExit(), 0);
    const auto& lines = engine.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), clickMessage(3)), 0) << "the drag clicked";
    for (const auto& line : lines)
        EXPECT_FALSE(line.starts_with("zov-error:")) << line;
}

} // namespace
} // namespace zov::testing
