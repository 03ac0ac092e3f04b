// What every handler can rely on: its own statement, nested keyword tables with the fallback
// behind them, exceptions turned into the "exception" event, and per-area state.
#include "engine.h"
#include "run_loop.h"
#include "script_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zov {
namespace {

// The fixture supplies the engine, the host, the log, and the load and var helpers used below.
class DispatchTest : public testing::ScriptFixture {};

using Log = std::vector<std::string>;

// logafter runs the nested event before logging, so the nested log and assignment run first.
// "after:mine" shows the waiting statement kept its own argument through them.
TEST_F(DispatchTest, AHandlersStatementOutlivesStatementsRunWhileItWaits) {
    load({
        "event.go()",
        "logafter(nested,mine)",
        "event.end()",
        "event.nested()",
        "log(one,two,three)",
        "&x=echo(other)",
        "event.end()",
    });
    FireEvent(engine, "go", false, -1, false);
    // The arguments of one log call are joined with a bar.
    EXPECT_EQ(log, (Log{"one|two|three", "after:mine"}));
}

// nest.inner.leaf is a keyword. nest.inner.other and nest.missing are not, so they fall back to
// functions whose names join the words with a backtick.
TEST_F(DispatchTest, NestedTablesReachTheirKeywordsAndFallBackToFunctions) {
    load({
        "event.go()",
        "&a=nest.inner.leaf(x)",
        "nest.inner.other(y)",
        "nest.missing(z)",
        "event.end()",
        "function.nest`inner`other(p)",
        "log(function,{&p})",
        "function.end()",
        "function.nest`missing(p)",
        "log(missing,{&p})",
        "function.end()",
    });
    FireEvent(engine, "go", false, -1, false);
    EXPECT_EQ(var("a"), "leaf:x");
    EXPECT_EQ(log, (Log{"function|y", "missing|z"}));
}

TEST_F(DispatchTest, AnExceptionEndsTheEventAndRunsTheExceptionEvent) {
    load({
        "event.exception()",
        "log(caught)",
        "event.end()",
        "event.go()",
        "log(before)",
        "log({throw(impossible date)})",
        "log(never)",
        "event.end()",
        "event.later()",
        "log(later)",
        "event.end()",
    });
    // The throw ends "go" at that statement, so "never" is absent, and then the exception event
    // runs.
    FireEvent(engine, "go", false, -1, false);
    EXPECT_EQ(engine.run.currentLine, -1);
    EXPECT_EQ(engine.errorRecord, "impossible date");
    EXPECT_EQ(log, (Log{"before", "caught"}));
    // A handled exception leaves the exit status at zero and asks the host for nothing.
    EXPECT_EQ(engine.run.exitStatus, 0);
    EXPECT_FALSE(host.terminateRequested);
    // The engine goes on: the next event runs.
    FireEvent(engine, "later", false, -1, false);
    EXPECT_EQ(log.back(), "later");
}

TEST_F(DispatchTest, AnExceptionNoEventHandlesEndsTheEngineWithAFailure) {
    load({
        "event.initialize()",
        "throw(impossible date)",
        "log(never)",
        "event.end()",
    });
    ::testing::internal::CaptureStderr();
    // Capture starts before the event fires, because the unhandled exception's text is printed to
    // stderr.
    FireEvent(engine, "initialize", true, 0, false);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(log.empty());
    // With no exception event, the engine ends with status 1 and a termination request to the
    // host.
    EXPECT_EQ(engine.run.exitStatus, 1);
    EXPECT_TRUE(host.terminateRequested);
    EXPECT_NE(printed.find("impossible date"), std::string::npos) << printed;
}

TEST_F(DispatchTest, AnExceptionInsideTheExceptionEventIsNotHandledByItAgain) {
    load({
        "event.exception()",
        "log(handler)",
        "throw(again)",
        "event.end()",
        "event.go()",
        "throw(first)",
        "event.end()",
    });
    ::testing::internal::CaptureStderr();
    // The handler's own throw is not given back to it, so "handler" appears once. That throw is
    // then unhandled and ends the engine with status 1.
    FireEvent(engine, "go", false, -1, false);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, (Log{"handler"}));
    EXPECT_EQ(engine.errorRecord, "again");
    EXPECT_EQ(engine.run.exitStatus, 1);
}

// Area state whose constructor takes the engine. The static log must point at a live vector before
// any engine makes one.
struct Counted {
    static inline std::vector<std::string>* log = nullptr;
    explicit Counted(Engine&) { log->push_back("made counted"); }
    ~Counted() { log->push_back("counted"); }
    int value = 0;
};
// Area state with a default constructor that logs only its destruction.
struct Other {
    ~Other() { Counted::log->push_back("other"); }
};

// Each engine makes Counted once, on first use. Leaving the block destroys "other" first, which
// logs "counted". Then "engine" destroys its states in reverse order of making, so "other" comes
// before "counted".
TEST(AreaStateTest, MadeOnFirstUseOnceAndDestroyedLastMadeFirst) {
    std::vector<std::string> log;
    Counted::log = &log;
    {
        // The engines live in an inner block so that their destructors log into the vector before
        // it is checked.
        testing::TestHost host;
        Engine engine(host, languageCommands());
        // Constructing an engine makes no area state.
        EXPECT_TRUE(log.empty());
        stateOf<Counted>(engine).value = 7;
        stateOf<Other>(engine);
        // A second use returns the same object, so the 7 is kept and no second construction is
        // logged.
        EXPECT_EQ(stateOf<Counted>(engine).value, 7);
        EXPECT_EQ(log, (Log{"made counted"}));

        testing::TestHost otherHost;
        Engine other(otherHost, languageCommands());
        EXPECT_EQ(stateOf<Counted>(other).value, 0); // each engine has its own
    }
    EXPECT_EQ(log, (Log{"made counted", "made counted", "counted", "other", "counted"}));
}

} // namespace
} // namespace zov
