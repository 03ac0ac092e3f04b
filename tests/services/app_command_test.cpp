// The app command in the real engine: closing, parameters, counting and starting engines.
#include "../support/script_package.h"
#include "../support/test_folder.h"
#include "engine_process.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace zov::testing {
namespace {

namespace fs = std::filesystem;

// Starts real engine processes on packages built in a fresh folder for each test and checks the
// lines they print and the work folders they leave.
class AppCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The engines open windows, so the tests need an X display.
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs an X display (run the tests inside tools/test-session.sh)";
        folder_ = freshTestFolder("app_command");
        // The engines of a test count each other only: they keep their counters and work
        // folders in a runtime folder of their own.
        fs::create_directories(runtime());
        // XDG_RUNTIME_DIR is expected to be accessible to its owner only.
        fs::permissions(runtime(), fs::perms::owner_all);
    }
    // Removing the folder also removes the packages, their sources and any work folders the
    // engines left.
    void TearDown() override { fs::remove_all(folder_); }

    fs::path runtime() const { return folder_ / "runtime"; }

    // Builds package `name` from `source`, with a package id of its own.
    std::string package(const std::string& name, const std::string& source) {
        // Each package gets its own source folder. Every package is packed with the family id
        // "appfamily", so the engines of one test share a family.
        const fs::path sourceFolder = folder_ / (name + "_source");
        writeCompiledCode(sourceFolder, source);
        const std::string path = (folder_ / (name + ".zov")).string();
        packFolder(sourceFolder, path, packageId(name), "appfamily");
        return path;
    }
    static std::string packageId(const std::string& name) {
        // The process id keeps the packages of concurrent test runs apart, and the name keeps the
        // packages of one test apart.
        return "APP" + std::to_string(::getpid()) + name;
    }
    std::vector<std::string> environment() const {
        // XDG_RUNTIME_DIR points the engines at the test's runtime folder.
        return {"ZOV_MESSAGEBOX=1", "ZOV_TRACE_ERRORS=1", "XDG_RUNTIME_DIR=" + runtime().string()};
    }
    std::vector<fs::path> workFolders(const std::string& name) const {
        std::vector<fs::path> found;
        // A work folder belongs to a package when its name starts with the package id and "-".
        for (const auto& entry : fs::directory_iterator(runtime() / "duzedizuv"))
            if (entry.path().filename().string().starts_with(packageId(name) + "-"))
                found.push_back(entry.path());
        return found;
    }

    fs::path folder_;
};

TEST_F(AppCommandTest, RunningEnginesAreCounted) {
    const std::string path = package("count", R"(event.load
&all = system.zovengine.countinstances()
&own = app.countinstances()
&family = app.countinstances("appfamily")
&other = app.countinstances("nosuchpackage")
system.message("engines "&all" package "&own" family "&family" other "&other)
event.end
)");
    // The first engine sees only itself, and a family no engine uses counts 0.
    EngineProcess first({ZOV_ENGINE_PATH, path}, environment());
    ASSERT_TRUE(first.waitForLine(messageLine("engines 1 package 1 family 1 other 0")));
    // With both engines running, every count that matches is 2.
    EngineProcess second({ZOV_ENGINE_PATH, path}, environment());
    EXPECT_TRUE(second.waitForLine(messageLine("engines 2 package 2 family 2 other 0")));
    second.terminate();
    EXPECT_EQ(second.waitForExit(), 0);
    first.terminate();
    EXPECT_EQ(first.waitForExit(), 0);
}

TEST_F(AppCommandTest, PackageFactsAndTheEnginesParameters) {
    const std::string path = package("params", R"(event.load
&p0 = app.getparam(0)
&p13 = app.getparam(13)
&p1 = app.getparam()
&p2 = app.getparam(2)
&p3 = app.getparam(3)
&p4 = app.getparam(4)
&p12 = app.getparam(12)
system.message("<"&p0"|"&p13"|"&p1"|"&p2"|"&p3"|"&p4"|"&p12">")
&file = app.filename()
&name = app.name()
&family = app.familyid()
system.message(&file" "&name" "&family)
app.close()
event.end
)");
    // Options of the window system among them are the script's too.
    EngineProcess engine({ZOV_ENGINE_PATH, path, "two words", "", "-reverse"}, environment());
    // Positions 0 and 13 give empty text, and the empty argument at position 3 stays empty.
    // Without an argument, getparam returns the package path, like position 1. "-reverse" reaches
    // the script unchanged.
    EXPECT_TRUE(engine.waitForLine(messageLine("<||" + path + "|two words||-reverse|>")))
        << ::testing::PrintToString(engine.lines());
    EXPECT_TRUE(engine.waitForLine(messageLine(path + " params appfamily")));
    EXPECT_EQ(engine.waitForExit(), 0);
}

TEST_F(AppCommandTest, CloseEndsTheEngineAndMayKeepTheWorkFolder) {
    struct Case {
        const char* name;
        const char* keep;
        bool kept;
    };
    // "1" keeps the work folder, while "0" and an empty argument both drop it.
    const Case cases[] = {{"keep", "1", true}, {"drop", "0", false}, {"default", "", false}};
    for (const auto& c : cases) {
        const std::string path = package(c.name, std::string(R"(event.load
app.close(")") + c.keep + R"(")
system.message("after close")
event.end
event.unload
system.message("unload")
event.end
)");
        EngineProcess engine({ZOV_ENGINE_PATH, path}, environment());
        EXPECT_EQ(engine.waitForExit(), 0) << c.name;
        // The event that closed the engine ended at once.
        EXPECT_EQ(engine.lines(), std::vector<std::string>{messageLine("unload")}) << c.name;
        const auto folders = workFolders(c.name);
        ASSERT_EQ(folders.size(), c.kept ? 1u : 0u) << c.name;
        if (c.kept) {
            // A kept work folder holds identity.qexe.
            EXPECT_TRUE(fs::exists(folders[0] / "identity.qexe"));
        }
    }
}

// The expected lines follow this order. The close in load ends that event and runs unload, which
// counts 1 and cancels. Its own close is also cancelled, and neither close's following message
// prints. After 300, later runs both of its messages and closes. Unload then counts 2, does not
// cancel, and the engine exits.
TEST_F(AppCommandTest, CloseCancelledInTheUnloadEventKeepsTheEngineRunning) {
    // The first unload cancels, even with a close of its own; later events still run whole.
    const std::string path = package("cancel", R"(event.initialize
&unloads = 0
event.end
event.load
doevent.later(300)
app.close()
system.message("after the first close")
event.end
event.unload
var.inc(unloads)
system.message("unload "&unloads)
if(&unloads < 2)
app.cancelclose(1)
app.close()
system.message("after the close in unload")
if.end
event.end
event.later
system.message("later runs")
system.message("whole")
app.close()
event.end
)");
    EngineProcess engine({ZOV_ENGINE_PATH, path}, environment());
    EXPECT_EQ(engine.waitForExit(), 0);
    const std::vector<std::string> expected = {messageLine("unload 1"), messageLine("later runs"),
                                               messageLine("whole"), messageLine("unload 2")};
    EXPECT_EQ(engine.lines(), expected);
}

// The start-up switch set in "_initialize" keeps the main window from showing.
TEST_F(AppCommandTest, HiddenSwitchInTheStartUpEvent) {
    // The "1" case expects "visible 0" and the "0" case expects "visible 1".
    for (const char* hidden : {"1", "0"}) {
        const std::string path =
            package(std::string("hidden") + hidden,
                    std::string("event._initialize\nsystem._hidden(") + hidden + R"()
event.end
event.load
doevent.check(300)
event.end
event.check
&visible = window.main.visible()
system.message("visible "&visible)
app.close()
event.end
)");
        EngineProcess engine({ZOV_ENGINE_PATH, path}, environment());
        EXPECT_TRUE(engine.waitForLine(
            messageLine(std::string("visible ") + (hidden[0] == '1' ? "0" : "1"))))
            << hidden;
        EXPECT_EQ(engine.waitForExit(), 0);
    }
}

TEST_F(AppCommandTest, ExecuteStartsAnotherEngine) {
    const std::string started = package("started", R"(event.load
&p2 = app.getparam(2)
&p3 = app.getparam(3)
&name = app.name()
system.message(&name": "&p2"|"&p3)
app.close()
event.end
)");
    // "; touch z" is passed as an ordinary argument, and the check at the end shows that no shell
    // ran it.
    const std::string path = package("starter", R"(event.load
&plain = app.execute(")" + started + R"(", "x y", "; touch z")
&hidden = app.execute.hidden(")" + started + R"(", "hidden")
&missing = app.execute(")" + (folder_ / "missing.zov").string() +
                                                    R"(")
system.message("results "&plain" "&hidden" "&missing)
app.close()
event.end
)");
    EngineProcess engine({ZOV_ENGINE_PATH, path}, environment());
    // All three calls return 33, including the one whose package is missing.
    EXPECT_TRUE(engine.waitForLine(messageLine("results 33 33 33")));
    // The started engines write to the same standard error; the one without a package says so.
    engine.readUntilClosed();
    const auto& lines = engine.lines();
    for (const auto& expected :
         {messageLine("started: x y|; touch z"), messageLine("started: hidden|"),
          messageLine("Cannot find " + (folder_ / "missing.zov").string() +
                      "\\n\\nZovEngine version 304")})
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
    // No file z means the argument text was never run as a command.
    EXPECT_FALSE(fs::exists(folder_ / "z"));
}

} // namespace
} // namespace zov::testing
