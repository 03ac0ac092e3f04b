// The app command's keywords on the application's windows, inside the test process.
#include "../desktop/desktop_fixture.h"
#include "../desktop/x11_probe.h"
#include "app_command.h"
#include "messages.h"
#include "system_state.h"

#include <QApplication>
#include <QImage>
#include <filesystem>

namespace zov::testing {
namespace {

namespace fs = std::filesystem;

using AppCommandDesktopTest = DesktopTest;

TEST_F(AppCommandDesktopTest, IconFromAnExistingFileOnly) {
    startEngine();
    expectError("app.icon(\"/nonexistent/clock.png\")", messages::kCannotBeFound);
    EXPECT_TRUE(QApplication::windowIcon().isNull());

    const fs::path file =
        fs::temp_directory_path() / ("app_icon_" + std::to_string(getpid()) + ".png");
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(file.string())));
    expectRows({{"app.icon(\"" + file.string() + "\")", ""}});
    fs::remove(file);
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_FALSE(form(0).windowIcon().pixmap(32, 32).isNull());
}

TEST_F(AppCommandDesktopTest, TitleFollowsEveryWindowsOwn) {
    startEngine();
    expectRows({
        {"app.title(\"Ticker\")", ""},
        {"app.title()", "Ticker"},
        {"window.main.title(\"Clock face\")", ""},
    });
    X11Probe probe;
    const std::uint32_t handle = handleOf(0);
    EXPECT_TRUE(waitUntil([&] { return probe.title(handle) == "Clock face \u2014 Ticker"; }))
        << probe.title(handle);
    QGuiApplication::setApplicationDisplayName(QString());
}

TEST_F(AppCommandDesktopTest, MinimizeAndRestoreTheApplication) {
    startEngine("event.minimize\n&minimized = 1\nevent.end\n"
                "event.restore\n&restored = 1\nevent.end\n");
    run("window.main.clientarea(100, 80)");
    X11Probe probe;
    const std::uint32_t handle = handleOf(0);
    ASSERT_TRUE(waitUntil([&] { return probe.viewable(handle); }));
    // The window manager answers the stacking requests of a new window first: an iconify
    // request among them was seen to get lost.
    settle();
    auto hidden = [&] { return probe.hasAtom(handle, "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN"); };
    run("app.minimize()");
    // The window manager has iconified it before it is restored.
    EXPECT_TRUE(waitUntil([&] { return hidden() && var("minimized") == "1"; }));
    run("app.restore()");
    EXPECT_TRUE(waitUntil([&] { return !hidden() && var("restored") == "1"; }));
    EXPECT_FALSE(form(0).isMinimized());
}

// Positions 1 to 12 of the command line, empty when absent; nothing at all for the others.
TEST_F(AppCommandDesktopTest, ParametersOfTheCommandLine) {
    stateOf<SystemState>(*engine).commandLine = {"zovengine", "game.zov", "level 2"};
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"", "game.zov"}, {"1", "game.zov"},   {"2", "level 2"},     {"3", ""},
        {"12", ""},       {"0", std::nullopt}, {"13", std::nullopt}, {"-1", std::nullopt},
    };
    for (const auto& [position, expected] : cases) {
        Statement statement{{"app", "getparam"}, {}};
        statement.args[0] = position;
        EXPECT_EQ(appCommand(*engine, statement), expected) << position;
    }
}

} // namespace
} // namespace zov::testing
