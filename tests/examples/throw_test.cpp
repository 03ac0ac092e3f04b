// A window thrown with the real mouse of the test session's X server: a drag held past the
// drag delay and released while moving throws it, and a window movable only across glides
// only across, whatever the direction of the throw.
#include "../support/script_package.h"
#include "../support/test_folder.h"
#include "engine_process.h"
#include "x_desktop.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace zov::testing {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kScript = R"q(
event.load
window.main.movable(xonly)
window.main.width(200)
window.main.height(100)
window.main.left(200)
window.main.top(300)
anim.main.sensibility(100)
anim.main.friction(5)
system.message("ready")
event.end
event.anim:start
system.message("start")
event.end
event.anim:end
system.message("end")
event.end
)q";

TEST(ThrowTest, AHorizontalOnlyWindowThrownDiagonallyGlidesAcross) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run the tests inside tools/test-session.sh)";
    const auto folder = freshTestFolder("throw");
    writeCompiledCode(folder / "source", std::string(kScript));
    const std::string package = (folder / "throw.zov").string();
    packFolder(folder / "source", package, "THROW" + std::to_string(::getpid()), "throwfamily");

    XDesktop desktop;
    ASSERT_TRUE(desktop.open());
    EngineProcess engine({ZOV_ENGINE_PATH, package}, {"ZOV_MESSAGEBOX=1"});
    ASSERT_TRUE(engine.waitForLine("zov-message: ready"));
    const std::uint32_t window = desktop.windowOf(engine.pid());
    ASSERT_NE(window, 0u);
    ScreenArea before = desktop.clientArea(window);
    for (int wait = 0; wait < 100 && before.top != 300; ++wait) {
        std::this_thread::sleep_for(20ms);
        before = desktop.clientArea(window);
    }
    ASSERT_EQ(before.top, 300);

    // Pressed, held past the drag delay, moved down and to the right, released while moving.
    const int x = before.left + 100;
    const int y = before.top + 50;
    desktop.drag(x, y, 60, 40);
    ASSERT_TRUE(engine.waitForLine("zov-message: start"));
    ASSERT_TRUE(engine.waitForLine("zov-message: end"));
    std::this_thread::sleep_for(100ms); // the last position reaches the window on the idle pass
    const ScreenArea after = desktop.clientArea(window);
    EXPECT_EQ(after.top, before.top);
    EXPECT_GT(after.left, before.left + 60) << "it glided to the right beyond the drag";
    engine.terminate();
    EXPECT_EQ(engine.waitForExit(), 0);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace zov::testing
