// How the real engine ends: a signal ends even a busy script, a failure in a shutdown event goes
// on to the next step, and an exception no "exception" event handles ends the engine with a
// failure. The work folder goes in every case.
#include "engine_process.h"
#include "engine_run_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zov::testing {
namespace {

// A statement that throws inside the engine: there is no 31 February.
constexpr std::string_view kThrow = "time.datetonumber(2020, 2, 31)";

class ShutdownTest : public EngineRunTest {
protected:
    std::string build(const std::string& source) {
        addCode(source);
        return EngineRunTest::build();
    }
    static std::vector<std::string> messages(const EngineProcess& engine) {
        std::vector<std::string> found;
        for (const auto& line : engine.lines())
            if (line.starts_with("zov-message: ")) found.push_back(line.substr(13));
        return found;
    }
};

const std::string kShutdownEvents = R"(
event.unload
system.message("unload")
event.end
event.terminate
system.message("terminate")
event.end
)";

TEST_F(ShutdownTest, SignalsEndBusyAndIdleScripts) {
    struct Case {
        const char* name;
        std::string load;
    };
    const Case cases[] = {
        {"idle", "system.message(\"ready\")\n"},
        {"busy in an empty loop", "system.message(\"ready\")\nwhile(1)\nwhile.end\n"},
        {"busy and cancelling the close",
         "app.cancelclose(1)\nsystem.message(\"ready\")\nwhile(1)\nwhile.end\n"},
    };
    for (const auto& c : cases) {
        const std::string package =
            build("event.load\n" + c.load + "event.end\n" + kShutdownEvents);
        EngineProcess engine({ZOV_ENGINE_PATH, package}, {"ZOV_MESSAGEBOX=1"});
        ASSERT_TRUE(engine.waitForLine("zov-message: ready")) << c.name;
        engine.terminate();
        EXPECT_EQ(engine.waitForExit(), 0) << c.name;
        EXPECT_EQ(messages(engine), (std::vector<std::string>{"ready", "unload", "terminate"}))
            << c.name;
        EXPECT_EQ(workFolders(), 0) << c.name;
    }
}

TEST_F(ShutdownTest, AFailingShutdownEventGoesOnToTheNextStep) {
    struct Case {
        const char* name;
        std::string events;
        int status;
        std::vector<std::string> expected;
    };
    const std::string failingUnload = "event.unload\nsystem.message(\"unload\")\n" +
                                      std::string(kThrow) + "\nevent.end\n" +
                                      "event.terminate\nsystem.message(\"terminate\")\nevent.end\n";
    const Case cases[] = {
        {"no exception event: the engine ends with a failure",
         failingUnload,
         1,
         {"ready", "unload", "terminate"}},
        {"an exception event that cancels the close cannot stop it",
         failingUnload + "event.exception\napp.cancelclose(1)\nsystem.message(\"exception\")\n"
                         "event.end\n",
         0,
         {"ready", "unload", "exception", "terminate"}},
    };
    for (const auto& c : cases) {
        const std::string package =
            build("event.load\nsystem.message(\"ready\")\nevent.end\n" + c.events);
        EngineProcess engine({ZOV_ENGINE_PATH, package}, {"ZOV_MESSAGEBOX=1"});
        ASSERT_TRUE(engine.waitForLine("zov-message: ready")) << c.name;
        engine.terminate();
        EXPECT_EQ(engine.waitForExit(), c.status) << c.name;
        EXPECT_EQ(messages(engine), c.expected) << c.name;
        EXPECT_EQ(workFolders(), 0) << c.name;
    }
}

TEST_F(ShutdownTest, AnExceptionDuringStartUp) {
    // Without an "exception" event the engine ends at once with a failure and says why; the
    // shutdown events still run, so that what the script keeps there is not lost.
    {
        const std::string package =
            build("event.initialize\n" + std::string(kThrow) +
                  "\nsystem.message(\"never\")\nevent.end\n" + kShutdownEvents);
        EngineProcess engine({ZOV_ENGINE_PATH, package}, {"ZOV_MESSAGEBOX=1"});
        EXPECT_EQ(engine.waitForExit(), 1);
        EXPECT_EQ(messages(engine), (std::vector<std::string>{"unload", "terminate"}));
        bool said = false;
        for (const auto& line : engine.lines())
            said = said ||
                   (line.starts_with("zovengine: ") && line.find("2020-2-31") != std::string::npos);
        EXPECT_TRUE(said);
        EXPECT_EQ(workFolders(), 0);
    }
    // With one, the event runs and the engine goes on.
    {
        const std::string package =
            build("event.initialize\n" + std::string(kThrow) +
                  "\nevent.end\nevent.exception\nsystem.message(\"exception\")\nevent.end\n"
                  "event.load\nsystem.message(\"load\")\nevent.end\n" +
                  kShutdownEvents);
        EngineProcess engine({ZOV_ENGINE_PATH, package}, {"ZOV_MESSAGEBOX=1"});
        ASSERT_TRUE(engine.waitForLine("zov-message: load"));
        engine.terminate();
        EXPECT_EQ(engine.waitForExit(), 0);
        EXPECT_EQ(messages(engine),
                  (std::vector<std::string>{"exception", "load", "unload", "terminate"}));
    }
}

} // namespace
} // namespace zov::testing
