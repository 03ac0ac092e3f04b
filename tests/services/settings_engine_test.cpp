// The real engine, run twice on one package: settings and window positions saved by the first
// run are there for the second; the time-zone facts come from the TZ the engine started with;
// a setting that is not text ends up in the script's "exception" event; the package's folder
// is whole even when the engine was given a relative path.
#include "../app/engine_process.h"
#include "../support/script_package.h"
#include "../support/test_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace zov::testing {
namespace {

namespace fs = std::filesystem;

class SettingsEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs an X display (run the tests inside tools/test-session.sh)";
        folder_ = freshTestFolder("settings_engine");
        fs::create_directories(folder_ / "config");
    }
    void TearDown() override { fs::remove_all(folder_); }

    // A package named `name` running `source`.
    std::string package(const std::string& name, const std::string& source) {
        writeCompiledCode(folder_ / name, source);
        const std::string path = (folder_ / (name + ".zov")).string();
        packFolder(folder_ / name, path, packageId(), "regfamily");
        return path;
    }
    static std::string packageId() { return "SETTINGS" + std::to_string(::getpid()); }

    // Runs the package until it has shown `lastMessage`, then ends it; every message shown.
    std::vector<std::string> runUntil(const std::string& packagePath,
                                      const std::string& lastMessage,
                                      std::vector<std::string> environment = {}) {
        environment.push_back("ZOV_MESSAGEBOX=1");
        environment.push_back("XDG_CONFIG_HOME=" + (folder_ / "config").string());
        EngineProcess engine({ZOV_ENGINE_PATH, packagePath}, environment);
        EXPECT_TRUE(engine.waitForLine(messageLine(lastMessage))) << lastMessage;
        engine.terminate();
        EXPECT_EQ(engine.waitForExit(), 0);
        return engine.lines();
    }

    fs::path folder_;
};

TEST_F(SettingsEngineTest, SettingsAndWindowPositionsOutliveTheEngine) {
    const std::string first = package("first", R"(event.load
window.main.pos.now(77, 88, 200, 150)
window.main.pos.save("main")
reg.save("Options", "Colour", "red")
system.message("saved")
event.end
)");
    runUntil(first, "saved");

    const std::string second = package("second", R"(event.load
&loaded = window.main.pos.load("main")
&never = window.main.pos.load("never")
system.message(&loaded-&never)
&left = window.main.left()
&top = window.main.top()
&width = window.main.width()
system.message(&left/&top/&width)
&colour = reg.load("Options", "Colour", "none")
system.message(&colour)
event.end
)");
    const auto lines = runUntil(second, "red");
    const std::vector<std::string> expected = {messageLine("1-0"), messageLine("77/88/200"),
                                               messageLine("red")};
    EXPECT_EQ(lines, expected);
}

TEST_F(SettingsEngineTest, TheTimeZoneIsTheOneTheEngineStartedWith) {
    const std::string path = package("zone", R"(event.load
&zone = time.zone()
&daylight = time.daylight()
system.message(&zone/&daylight)
event.end
)");
    struct Case {
        std::string tz;
        std::string expected;
    };
    for (const Case& c : {Case{"UTC", "0/0"}, Case{"America/New_York", "18000/1"},
                          Case{"Asia/Tokyo", "-32400/0"}}) {
        const auto lines = runUntil(path, c.expected, {"TZ=" + c.tz});
        EXPECT_EQ(lines.back(), messageLine(c.expected)) << c.tz;
    }
}

TEST_F(SettingsEngineTest, ASettingThatIsNotTextAbandonsTheStatement) {
    const std::string path = package("exception", R"(event.load
window.main.pos.now(10, 10, 100, 100)
window.main.pos.save("main")
&v = reg.read("Software\duzedizuv\regfamily\)" + packageId() +
                                                      R"(\[Pos]\main", "Left", "d")
system.message("after")
event.end
event.exception
system.message("exception")
event.end
)");
    // The engine goes on: the exception event runs, the rest of the load event does not.
    const std::vector<std::string> expected = {messageLine("exception")};
    EXPECT_EQ(runUntil(path, "exception"), expected);
}

TEST_F(SettingsEngineTest, TheAppFolderOfARelativePackagePath) {
    const std::string path = package("App", R"(event.load
&app = path.app("x.txt")
system.message(&app)
system.message("done")
event.end
)");
    const std::string relative = fs::relative(path).string();
    ASSERT_FALSE(relative.starts_with('/'));
    const auto lines = runUntil(relative, "done");
    ASSERT_EQ(lines.size(), 2u);
    const std::string app = lines[0].substr(messageLine("").size());
    EXPECT_TRUE(app.starts_with('/')) << app;
    EXPECT_TRUE(app.ends_with("/x.txt")) << app;
    EXPECT_TRUE(fs::equivalent(fs::path(app).parent_path(), folder_)) << app;
}

} // namespace
} // namespace zov::testing
