/*
 * Fires events of the script control_flow.q and checks the value each one leaves in "out", with no
 * error recorded. It also checks that an argument call runs its function once and that recursion
 * stops at a depth limit with a queued memoryfull event. SetUp loads the script again for each
 * test.
 */
#include "run_loop.h"
#include "script_runner.h"

namespace zov::testing {
namespace {

class ControlFlowScript : public ScriptTest {
protected:
    void SetUp() override { loadScript("control_flow.q"); }
};

TEST_F(ControlFlowScript, EventsLeaveTheirOutcome) {
    struct Case {
        const char* event;
        std::string expected;
    };
    const Case cases[] = {
        {"if_else", "-no-yes"},
        {"nested_skip", "outer-else"},
        {"while_exit", "5-after"},
        {"for_zero", "none"},
        {"for_last", "3"},
        {"for_down", "321"},
        {"nested_loops", "10;20;21;"},
        {"argument_call", "43"},
        {"statement_call", "unchanged"},
        {"underscore", "8"},
        {"choice", "one-none"},
        {"choice_with_call", "long-bc"},
        {"condition_table", "nyynn"},
        {"loop_return", "1;2;0;"},
    };
    // All cases run on one engine, so each event must set "out" itself rather than rely on its
    // starting value.
    for (const auto& c : cases) {
        fire(c.event);
        EXPECT_EQ(var("out"), c.expected) << c.event;
        EXPECT_EQ(lastError(), "") << c.event;
    }
}

TEST_F(ControlFlowScript, ArgumentCallRunsTheFunctionOnce) {
    fire("argument_call");
    EXPECT_EQ(var("calls"), "1");
    // No call frame is left behind once the event returns.
    EXPECT_TRUE(engine.calls.empty());
}

TEST_F(ControlFlowScript, RecursionStopsAtTheLimitAndFiresMemoryfull) {
    fire("recurse");
    EXPECT_EQ(var("depth"), "19000");
    EXPECT_EQ(var("out"), "<none>");
    // memoryfull is queued, not immediate: it runs when the engine is idle.
    DrainEventQueue(engine);
    EXPECT_EQ(var("out"), "memoryfull");
}

} // namespace
} // namespace zov::testing
