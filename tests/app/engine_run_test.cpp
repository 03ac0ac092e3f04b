#include "../support/script_package.h"
#include "../support/test_folder.h"
#include "engine_process.h"
#include "engine_run_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace zov::testing {
namespace {

TEST_F(EngineRunTest, StartupMessagesWhenThereIsNoPackage) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string expected;
    };
    const std::string missing = (folder_ / "missing.zov").string();
    const std::string notPackage = (folder_ / "notes.txt").string();
    const Case cases[] = {
        {"missing package",
         {ZOV_ENGINE_PATH, missing},
         messageLine("Cannot find " + missing + "\\n\\nZovEngine version 304")},
        {"not a package",
         {ZOV_ENGINE_PATH, notPackage},
         messageLine("Cannot read this file : " + notPackage)},
        {"extension in capitals",
         {ZOV_ENGINE_PATH, (folder_ / "x.ZOV").string()},
         messageLine("zovEngine version 304")},
        {"no argument and no package beside the engine",
         {ZOV_ENGINE_PATH},
         messageLine("Cannot find " + std::string(ZOV_ENGINE_PATH) +
                     ".zov\\n\\nZovEngine version 304")},
    };
    for (const auto& c : cases) {
        EngineProcess engine(c.arguments, engineEnvironment());
        EXPECT_TRUE(engine.waitForLine(c.expected)) << c.name;
        EXPECT_EQ(engine.waitForExit(), 0) << c.name;
    }
}

TEST_F(EngineRunTest, RunsThePackageAndRemovesItsWorkFolderAtTheEnd) {
    addCode(R"(event.initialize
system.message("initialize")
event.end
event.load
system.message("load")
event.end
event.unload
system.message("unload")
event.end
event.terminate
system.message("terminate")
event.end
)");
    EngineProcess engine({ZOV_ENGINE_PATH, build()}, engineEnvironment());
    ASSERT_TRUE(engine.waitForLine(messageLine("load")));
    EXPECT_EQ(workFolders(), 1);

    engine.terminate(); // as the session ending would
    EXPECT_EQ(engine.waitForExit(), 0);
    const std::vector<std::string> expected = {messageLine("initialize"), messageLine("load"),
                                               messageLine("unload"), messageLine("terminate")};
    EXPECT_EQ(engine.lines(), expected);
    EXPECT_EQ(workFolders(), 0);
}

TEST_F(EngineRunTest, FailedExtractionRestartsTheEngineOnce) {
    addCode("event.initialize\nevent.end\n");
    const std::string package = build();
    // A work folder cannot be made where the engines keep them: a file stands in the way.
    const fs::path runtimeDir = folder_ / "runtime";
    fs::create_directories(runtimeDir);
    std::ofstream(runtimeDir / "duzedizuv") << "not a folder";
    const std::vector<std::string> environment = {"ZOV_MESSAGEBOX=1",
                                                  "XDG_RUNTIME_DIR=" + runtimeDir.string()};
    auto messages = [](const EngineProcess& engine) {
        int count = 0;
        for (const auto& line : engine.lines())
            count += line.starts_with("zov-message: Cannot make a work folder") ? 1 : 0;
        return count;
    };
    {
        // The engine starts itself again with /norestart; that one fails too and ends quietly.
        EngineProcess engine({ZOV_ENGINE_PATH, package}, environment);
        EXPECT_EQ(engine.waitForExit(), 0);
        engine.readUntilClosed();
        EXPECT_EQ(messages(engine), 2);
    }
    {
        EngineProcess engine({ZOV_ENGINE_PATH, package, " /NoRestart "}, environment);
        EXPECT_EQ(engine.waitForExit(), 0);
        engine.readUntilClosed();
        EXPECT_EQ(messages(engine), 1);
    }
}

TEST_F(EngineRunTest, CodeLibrariesFollowThePackageCode) {
    addCode("event.initialize\nsystem.message(\"package\")\nevent.end\n");
    addCode("event.initialize\nsystem.message(\"first library\")\nevent.end\n", "_identity.lib");
    addCode("event.initialize\nsystem.message(\"second library\")\nevent.end\n", "_identity2.lib");
    EngineProcess engine({ZOV_ENGINE_PATH, build()}, engineEnvironment());
    ASSERT_TRUE(engine.waitForLine(messageLine("second library")));
    engine.terminate();
    engine.waitForExit();
    const std::vector<std::string> expected = {messageLine("package"), messageLine("first library"),
                                               messageLine("second library")};
    EXPECT_EQ(engine.lines(), expected);
}

// A translucent shape far larger than the image it is drawn on needs scratch memory for the part
// of the image it covers only: under a 1 GiB address-space limit the engine still draws each
// one. None of these images can grow to the shape (see growToCover): each stays 1 by 1, and its
// one pixel, inside the shape, takes half the red.
TEST_F(EngineRunTest, TranslucentShapesBeyondASmallImageNeedLittleMemory) {
    addCode(R"(event.load
draw.-5.ellipse(-29999, -29999, 60000, 60000, 255, 0, 50)
system.message(draw.-5.getpixel(0, 0))
draw.-6.ellipse(-16383, -16383, 32767, 32767, 255, 0, 50)
system.message(draw.-6.getpixel(0, 0))
draw.-7.ellipse(-9999, -2000, 20000, 20000, 255, 0, 50)
system.message(draw.-7.getpixel(0, 0))
draw.-8.rect(0, 0, 20000, 20000, 255, 1, 50)
system.message(draw.-8.getpixel(0, 0))
system.message(draw.-8.width())
app.close()
event.end
)");
    EngineProcess engine(
        {"/bin/sh", "-c", "ulimit -v 1048576 && exec \"$0\" \"$@\"", ZOV_ENGINE_PATH, build()},
        engineEnvironment());
    EXPECT_EQ(engine.waitForExit(), 0);
    const std::vector<std::string> expected = {messageLine("127"), messageLine("127"),
                                               messageLine("127"), messageLine("127"),
                                               messageLine("1")};
    EXPECT_EQ(engine.lines(), expected);
}

TEST_F(EngineRunTest, MessagesFromAnotherProcess) {
    addCode(R"(event.load
system.message("load")
event.end
event.extern:received:num
system.message("numbers")
event.end
event.extern:received
system.message("text")
event.end
event.unload
system.message("unload")
event.end
)");
    EngineProcess engine({ZOV_ENGINE_PATH, build()}, engineEnvironment());
    ASSERT_TRUE(engine.waitForLine(messageLine("load")));
    const std::string send =
        std::string(ZOV_SEND_MESSAGE_PATH) + " " + std::to_string(engine.pid());
    // The bytes of an end message in another format than 32 are no message of ours.
    ASSERT_EQ(std::system((send + " end 8").c_str()), 0);
    ASSERT_EQ(std::system((send + " end 16").c_str()), 0);
    ASSERT_EQ(std::system((send + " numbers 1 2 3 65535").c_str()), 0);
    EXPECT_TRUE(engine.waitForLine(messageLine("numbers")));
    ASSERT_EQ(std::system((send + " text hello").c_str()), 0);
    EXPECT_TRUE(engine.waitForLine(messageLine("text")));
    // Another engine asks this one to end: the unload events still run.
    ASSERT_EQ(std::system((send + " end").c_str()), 0);
    EXPECT_EQ(engine.waitForExit(), 0);
    EXPECT_EQ(engine.lines().back(), messageLine("unload"));
}

} // namespace
} // namespace zov::testing
