/*
 * Checks FireEvent and the event queue. Every declaration of an event runs in order, window group
 * names become suffixes, and events fired while another runs are queued. Delayed events wait for
 * both time and idle, and the queue has a capacity. It also covers re-entrance, events without an
 * end, and the stop on termination or an exhausted statement budget. In these cases FireEvent
 * returns 1 when the event ran, and 0 when it was undeclared, refused or queued; each
 * DrainEventQueue call runs at most one entry.
 */
#include "engine.h"
#include "load_code.h"
#include "run_loop.h"
#include "script_fixture.h"

#include <gtest/gtest.h>

namespace zov {
namespace {

class EventsTest : public testing::ScriptFixture {};

using Log = std::vector<std::string>;

TEST_F(EventsTest, RunsEveryDeclarationInOrder) {
    load({
        "event.mouse:click()",
        "log(first)",
        "event.end()",
        "event.other()",
        "log(other)",
        "event.end()",
        "event.mouse:click()",
        "log(second)",
        "event.end()",
    });
    // Both mouse:click declarations run in file order, and afterwards the engine is idle with no
    // current event.
    EXPECT_EQ(FireEvent(engine, "mouse:click", false, -1, false), 1);
    EXPECT_EQ(log, (Log{"first", "second"}));
    EXPECT_EQ(engine.run.currentLine, -1);
    EXPECT_EQ(engine.run.currentEvent, "");
    EXPECT_EQ(FireEvent(engine, "undeclared", false, -1, false), 0);
    EXPECT_EQ(engine.queue.size(), 0u);
}

TEST_F(EventsTest, WindowGroupNameBecomesASuffix) {
    load({
        "event.resize()",
        "log(plain)",
        "event.end()",
        "event.resize:main()",
        "log(main)",
        "event.end()",
    });
    // With the last argument true, the window's group name is appended. Window 2 has group main,
    // window 3 has none and falls back to the plain name, and false ignores the group.
    host.groups[2] = "main";
    FireEvent(engine, "resize", false, 2, true);
    FireEvent(engine, "resize", false, 3, true);
    FireEvent(engine, "resize", false, 2, false);
    EXPECT_EQ(log, (Log{"main", "plain", "plain"}));
}

TEST_F(EventsTest, EventFiredWhileAnotherRunsIsQueuedTwiceAtMost) {
    load({
        "event.outer()",
        "log({fire(inner,0,4)},{fire(inner,0,4)},{fire(inner,0,4)})",
        "log(outer)",
        "event.end()",
        "event.inner()",
        "log(inner)",
        "event.end()",
    });
    FireEvent(engine, "outer", false, -1, false);
    EXPECT_EQ(log, (Log{"0|0|0", "outer"}));
    // Three fires while "outer" runs leave only two queued entries, and each fire returns 0.
    ASSERT_EQ(engine.queue.size(), 2u);
    DrainEventQueue(engine);
    EXPECT_EQ(log.back(), "inner");
    // The queued entry carries its window, 4, into the run.
    EXPECT_EQ(engine.run.currentWindow, 4);
    EXPECT_EQ(engine.queue.size(), 1u);
    DrainEventQueue(engine);
    EXPECT_EQ(log, (Log{"0|0|0", "outer", "inner", "inner"}));
    EXPECT_EQ(engine.queue.size(), 0u);
}

TEST_F(EventsTest, DelayedEventWaitsForItsTimeAndForIdle) {
    load({
        "event.start()",
        "doevent.later(500,7)",
        "event.end()",
        "event.later()",
        "log(later)",
        "event.end()",
    });
    FireEvent(engine, "start", false, -1, false);
    // At 499 of the 500 the delayed event is not yet due.
    host.now += 499;
    DrainEventQueue(engine);
    EXPECT_TRUE(log.empty());
    host.now += 1;
    engine.run.currentLine = 3; // an event is running: the queue waits
    DrainEventQueue(engine);
    EXPECT_TRUE(log.empty());
    engine.run.currentLine = -1;
    DrainEventQueue(engine);
    EXPECT_EQ(log, (Log{"later"}));
    EXPECT_EQ(engine.run.currentWindow, 7);
}

TEST_F(EventsTest, QueueHoldsTwoHundredEntriesAndKeepsUndeclaredOnes) {
    // "start" queues 315 entries for undeclared names, three for each of 105, and then one for
    // "tick".
    std::string code = testing::compiled("event.start()") + "\n";
    for (int i = 0; i < 105; ++i)
        for (int copy = 0; copy < 3; ++copy)
            code += testing::compiled("doevent.nobody" + std::to_string(i) + "()") + "\n";
    code += testing::compiled("doevent.tick()") + "\n" + testing::compiled("event.end()") + "\n";
    code += testing::compiled("event.tick()") + "\n" + testing::compiled("log(tick)") + "\n" +
            testing::compiled("event.end()") + "\n";
    loadCodeText(engine, code);

    FireEvent(engine, "start", false, -1, false);
    // Queuing stops at kEventQueueCapacity.
    EXPECT_EQ(engine.queue.size(), kEventQueueCapacity);
    for (int i = 0; i < 5; ++i)
        DrainEventQueue(engine);
    // Draining does not shrink a queue whose entries name undeclared events.
    EXPECT_EQ(engine.queue.size(), kEventQueueCapacity);
    EXPECT_TRUE(log.empty()); // "tick" found the queue full
}

TEST_F(EventsTest, EventNeverReentersItselfExceptLoad) {
    load({
        "event.again()",
        "log({fire(again,1)})",
        "event.end()",
        "event.load()",
        "log(load)",
        "event.end()",
    });
    FireEvent(engine, "again", false, -1, false);
    // The inner fire of "again" is refused while "again" runs and returns 0.
    EXPECT_EQ(log, (Log{"0"}));
    EXPECT_EQ(FireEvent(engine, "again", false, -1, false), 1);

    // Sets the run state to "load" in progress. "load" is the one event that may be fired while it
    // runs.
    engine.run.currentEvent = "load";
    engine.run.currentLine = 4;
    EXPECT_EQ(FireEvent(engine, "load", true, -1, false), 1);
    EXPECT_EQ(log.back(), "load");
}

TEST_F(EventsTest, EventThatRunsOffTheEndKeepsItsName) {
    load({
        "event.error()",
        "log(error)",
        "event.end()",
        "event.fall()",
        "log(fall)",
    });
    FireEvent(engine, "fall", false, -1, false);
    // Running off the end of the code is a structure error, and it runs the error event.
    EXPECT_EQ(log, (Log{"fall", "error"}));
    EXPECT_EQ(testing::errorFields(engine)[2],
              "Code structure error : end of code found before end of event.");
    // The error event ended with event.end and cleared the name: "fall" may run again.
    EXPECT_EQ(FireEvent(engine, "fall", false, -1, false), 1);

    // Without an error event the name stays set and a new "fall" is dropped.
    load({"event.fall()", "log(fall)"});
    log.clear();
    FireEvent(engine, "fall", false, -1, false);
    EXPECT_EQ(engine.run.currentEvent, "fall");
    EXPECT_EQ(FireEvent(engine, "fall", false, -1, false), 0);
    EXPECT_EQ(log, (Log{"fall"}));
}

TEST_F(EventsTest, TerminatingStopsEverything) {
    load({"event.go()", "log(go)", "event.end()"});
    engine.run.terminating = true;
    EXPECT_EQ(FireEvent(engine, "go", true, -1, false), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventsTest, StatementBudgetStopsTheEngineAsShutdownDoes) {
    load({"event.go()", "while(1)", "log(x)", "while.end()", "event.end()", "event.next()",
          "log(next)", "event.end()"});
    engine.run.statementBudget = 10; // while, log, while.end three times, then the while
    FireEvent(engine, "go", false, -1, false);
    // The budget runs out at the tenth statement, before a fourth log. The engine then terminates
    // and refuses the next event.
    EXPECT_EQ(log, (Log{"x", "x", "x"}));
    EXPECT_TRUE(engine.run.terminating);
    EXPECT_EQ(FireEvent(engine, "next", false, -1, false), 0);
    EXPECT_EQ(log.size(), 3u);
}

} // namespace
} // namespace zov
