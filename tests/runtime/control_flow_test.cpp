/*
 * Runs short scripts inside one event and checks the lines they log. The scripts pin down how if,
 * while and for skip and loop, how functions are called from statements and from inside arguments,
 * and how loops end when their function or event ends. Each run builds the compiled text fresh,
 * clears the log and the error record, and fires the event "go". Several tests then check that
 * engine.loops is empty, which would show a loop left behind. Errors are read from field 2 of a
 * five-field error record.
 */
#include "engine.h"
#include "load_code.h"
#include "run_loop.h"
#include "script_fixture.h"
#include "variable_access.h"

#include <gtest/gtest.h>

namespace zov {
namespace {

using Log = std::vector<std::string>;

class ControlFlowTest : public testing::ScriptFixture {
protected:
    // Runs the lines as the body of an event (plus any declarations after "--") and returns the
    // log.
    Log run(std::initializer_list<std::string_view> body,
            std::initializer_list<std::string_view> after = {}) {
        // The body sits between event.go() and event.end(). The declarations in after follow it,
        // so those functions and events are defined but not run.
        std::string code = testing::compiled("event.go()") + "\n";
        for (const auto line : body)
            code += testing::compiled(line) + "\n";
        code += testing::compiled("event.end()") + "\n";
        for (const auto line : after)
            code += testing::compiled(line) + "\n";
        code += testing::compiled("event.end()") + "\n"; // never examined by skip searches
        loadCodeText(engine, code);
        log.clear();
        // Cleared before firing so that lastError sees only this run.
        engine.errorRecord.clear();
        FireEvent(engine, "go", false, -1, false);
        return log;
    }
    std::string lastError() {
        const auto fields = testing::errorFields(engine);
        // An error record that does not hold five fields counts as no error.
        return fields.size() == 5 ? fields[2] : "";
    }
};

TEST_F(ControlFlowTest, IfRunsOneBranch) {
    EXPECT_EQ(run({"if(0)", "log(true)", "if.else()", "log(false)", "if.end()", "log(after)"}),
              (Log{"false", "after"}));
    EXPECT_EQ(run({"if(1)", "log(true)", "if.else()", "log(false)", "if.end()", "log(after)"}),
              (Log{"true", "after"}));
    // An empty if condition runs its branch.
    EXPECT_EQ(run({"if()", "log(empty is true)", "if.end()"}), (Log{"empty is true"}));
    EXPECT_EQ(run({"if(0)", "log(no)", "if.end()", "log(after)"}), (Log{"after"}));
}

TEST_F(ControlFlowTest, SkippedBranchStepsOverNestedIfs) {
    // The outer if is false, so its skip has to pair each nested if with its own if.else and
    // if.end. Otherwise the inner if.else would end the skip early and "inner else" would be
    // logged.
    EXPECT_EQ(run({
                  "if(0)",
                  "if(1)",
                  "log(inner)",
                  "if.else()",
                  "log(inner else)",
                  "if.end()",
                  "if.else()",
                  "log(outer else)",
                  "if(0)",
                  "if.else()",
                  "log(nested else)",
                  "if.end()",
                  "if.end()",
                  "log(after)",
              }),
              (Log{"outer else", "nested else", "after"}));
}

TEST_F(ControlFlowTest, WhileLoops) {
    EXPECT_EQ(
        run({"while(1)", "log(once)", "while.exit()", "log(never)", "while.end()", "log(after)"}),
        (Log{"once", "after"}));
    // \x02 is the less-than byte, so the loop runs while i < 3 and logs 0, 1 and 2.
    EXPECT_EQ(run({"&i=s(0)",
                   "while({~{&i}\x02"
                   "3})",
                   "log({&i})", "&i=s({&i}+1)", "while.end()", "log(done)"}),
              (Log{"0", "1", "2", "done"}));
    // The skip of the false outer while has to pass over the inner while and its while.end.
    EXPECT_EQ(
        run({"while(0)", "while(1)", "while.end()", "log(never)", "while.end()", "log(after)"}),
        (Log{"after"}));
    EXPECT_TRUE(engine.loops.whiles.empty());
}

TEST_F(ControlFlowTest, ForLoopsHaveAnExclusiveEnd) {
    EXPECT_EQ(run({"for(i,0,3)", "log({&i})", "for.next()"}), (Log{"0", "1", "2"}));
    // The step 0-1 is computed to -1, so the loop counts 3, 2, 1 and stops before 0.
    EXPECT_EQ(run({"for(i,3,0,0-1)", "log({&i})", "for.next()"}), (Log{"3", "2", "1"}));
    EXPECT_EQ(run({"for(i,0,0)", "log(never)", "for.next()", "log(after)"}), (Log{"after"}));
    run({"for(i,1,4)", "for.next()"});
    // The variable holds the last value run, 3, not the end value 4.
    EXPECT_EQ(var("i"), "3");
    // The counter lives in the loop: assigning the variable does not change the iterations.
    EXPECT_EQ(run({"for(i,0,3)", "&i=s(100)", "log(x)", "for.next()"}), (Log{"x", "x", "x"}));
    // \x04 is the equal byte, so for.exit at i = 2 leaves the loop before 2 is logged and goes on
    // after for.next.
    EXPECT_EQ(run({"for(i,0,5)",
                   "if({~{&i}\x04"
                   "2})",
                   "for.exit()", "if.end()", "log({&i})", "for.next()", "log(after)"}),
              (Log{"0", "1", "after"}));
    EXPECT_EQ(run({"for(i,0,2)", "for(j,0,2)", "log({&i}{&j})", "for.next()", "for.next()"}),
              (Log{"00", "01", "10", "11"}));
    EXPECT_TRUE(engine.loops.fors.empty());
}

TEST_F(ControlFlowTest, ForLoopsCountIntoTheirOwnVariableWhenOthersAreFreed) {
    // Freeing a variable made before the loop's moves the loop variable down one number; freeing
    // the loop variable itself leaves the loop counting without writing it.
    EXPECT_EQ(run({"&early=s(1)", "&later=s(2)", "for(n,0,3)", "var.free(early)", "log({&n})",
                   "for.next()"}),
              (Log{"0", "1", "2"}));
    // Freeing early must not make the loop write into later.
    EXPECT_EQ(var("later"), "2");
    EXPECT_EQ(run({"for(m,0,3)", "var.free(m)", "log(x)", "for.next()"}), (Log{"x", "x", "x"}));
    // The loop does not recreate its freed variable.
    EXPECT_EQ(var("m"), "<none>");
}

TEST_F(ControlFlowTest, MisplacedEndsAreReported) {
    struct Case {
        const char* line;
        std::string_view error;
    };
    const Case cases[] = {
        {"while.end()", "Error while/end"},
        {"for.next()", "Error for/next"},
        {"return(1)", "Misplaced Function.End"},
        {"function.end()", "Misplaced Function.End"},
        {"function.f(x)", "Unknown or incomplete command : "},
        {"for(i,0,0)", "Error for/next"},
    };
    for (const auto& c : cases) {
        // Reset so that a loop left open by one case cannot affect the next.
        engine.loops = {};
        run({c.line, "log(went on)"});
        // for(i,0,0) runs zero times and skips to a for.next that is absent, which gives the same
        // error as a lone for.next.
        EXPECT_EQ(lastError(), c.error) << c.line;
    }
}

// A function or an event that ends inside a loop of its own takes the loop with it: the loops
// of its caller, or of the event it interrupted, go on as written.
TEST_F(ControlFlowTest, LoopsLeftByTheirFunctionOrEventEndWithIt) {
    struct Case {
        const char* name;
        std::initializer_list<std::string_view> body;
        std::initializer_list<std::string_view> after;
        Log expected;
    };
    // In the first case, f's while returns after one pass, so m grows once per call and ends at 3
    // like n. In the second, f returns j at 0 each time, so each line logs i followed by 0. In the
    // last, nosuch() fires the error event at once; that event leaves its own while, and the
    // interrupted event ends after the statement.
    const Case cases[] = {
        {"return from a while, called in a while",
         {"&n=s(0)", "&m=s(0)",
          "while({~{&n}\x02"
          "3})",
          "var.inc(n)", "f()", "while.end()", "log(done {&n} {&m})"},
         {"function.f()",
          "while({~{&m}\x02"
          "5})",
          "var.inc(m)", "return(1)", "while.end()", "function.end()"},
         {"done 3 3"}},
        {"return from a for, called inside an argument in a for",
         {"for(i,0,3)", "log({&i}{f()})", "for.next()", "log(done)"},
         {"function.f()", "for(j,0,5)", "return({&j})", "for.next()", "function.end()"},
         {"00", "10", "20", "done"}},
        {"function.end in a for",
         {"for(i,0,2)", "g()", "log({&i})", "for.next()"},
         {"function.g()", "for(j,0,9)", "function.end()", "for.next()", "function.end()"},
         {"0", "1"}},
        // The interrupted event ends after the statement; neither leaves a loop open.
        {"an immediate event that exits its own while",
         {"&i=s(0)",
          "while({~{&i}\x02"
          "2})",
          "var.inc(i)", "nosuch()", "while.end()", "log(done {&i})"},
         {"event.error()", "log(error)", "while(1)", "event.exit()", "while.end()", "event.end()"},
         {"error"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.body, c.after), c.expected) << c.name;
        EXPECT_TRUE(engine.loops.whiles.empty()) << c.name;
        EXPECT_TRUE(engine.loops.fors.empty()) << c.name;
    }
}

TEST_F(ControlFlowTest, AnEventEndedInsideALoopLeavesNoLoopForTheNext) {
    // event.end() inside the while ends event go while its loop is still open.
    EXPECT_EQ(run({"while(1)", "event.end()", "while.end()"},
                  {"event.next()", "log(next)", "while.end()", "log(after)", "event.end()"}),
              Log{});
    FireEvent(engine, "next", false, -1, false);
    EXPECT_EQ(log, (Log{"next", "after"}));
    // The loop of go is gone, so the while.end in event next has nothing to close. It reports an
    // error and the event goes on to log "after".
    EXPECT_EQ(lastError(), "Error while/end");
}

TEST_F(ControlFlowTest, FunctionCalledInsideAnArgument) {
    const Log result =
        run({"&x=s({double(21)}+1+{log(right)})", "log({&x})"},
            {"function.double(n)", "log(in double)", "return({&n}*2)", "function.end()"});
    // Arguments run left to right, so double logs before right. The sum is 21 * 2 + 1 = 43, with
    // log adding nothing to it.
    EXPECT_EQ(result, (Log{"in double", "right", "43"}));
    // No call frame remains once the function has returned.
    EXPECT_TRUE(engine.calls.empty());
}

TEST_F(ControlFlowTest, LeftSubExpressionsKeepTheirValues) {
    // The left call runs once, before the function; the right one once, after its return.
    EXPECT_EQ(run({"log({echo({log(left)}L)},{f()},{log(right)})"},
                  {"function.f()", "return(F)", "function.end()"}),
              (Log{"left", "right", "L|F"}));
}

TEST_F(ControlFlowTest, StatementCallsAndTheUnderscoreRule) {
    // Both _f(7) and f(8) run f as a statement, and its return value 5 is dropped.
    EXPECT_EQ(run({"_f(7)", "f(8)", "log(after)"},
                  {"function.f(a)", "log({&a})", "return(5)", "function.end()"}),
              (Log{"7", "8", "after"}));
    // A function that ends without return gives empty text.
    EXPECT_EQ(run({"&r=s({g()})", "log([{&r}])"}, {"function.g()", "function.end()"}), (Log{"[]"}));
    // A call written mylib.sort reaches the function declared as mylib`sort.
    EXPECT_EQ(run({"mylib.sort(3)", "log(after)"},
                  {"function.mylib`sort(n)", "log(sorted {&n})", "function.end()"}),
              (Log{"sorted 3", "after"}));
}

TEST_F(ControlFlowTest, UnknownFunctionAbandonsTheLine) {
    // The failed call drops the rest of the line, so neither log(never) nor the outer log runs.
    EXPECT_EQ(run({"log({nosuch()},{log(never)})", "log(next line)"}), (Log{"next line"}));
    EXPECT_EQ(lastError(), "Syntax Error or Unknown keyword or function");
}

TEST_F(ControlFlowTest, RecursionStopsAtTheCallLimit) {
    run({"down()", "log(after)"}, {"function.down()", "var.inc(depth)", "down()", "function.end()",
                                   "event.memoryfull()", "log(memoryfull)", "event.end()"});
    // Calls stop at 19000 levels. The limit queues one memoryfull event, which logs only once
    // DrainEventQueue runs it.
    EXPECT_EQ(var("depth"), "19000");
    EXPECT_EQ(engine.queue.size(), 1u);
    DrainEventQueue(engine);
    EXPECT_EQ(log.back(), "memoryfull");
}

TEST_F(ControlFlowTest, RecursionOverLongLinesStopsBeforeMemoryRunsOut) {
    // Each level keeps a line with the 20000-character pad pending while it recurses, so the
    // recursion stops well before 19000 calls.
    AssignVariable(engine, "pad", std::string(20000, 'x'));
    run({"down()"}, {"function.down()", "var.inc(depth)", "log({&pad}{down()})", "function.end()",
                     "event.memoryfull()", "event.end()"});
    const int depth = std::stoi(var("depth"));
    EXPECT_GT(depth, 1000);
    EXPECT_LT(depth, 19000);
    EXPECT_EQ(engine.queue.size(), 1u); // memoryfull
}

} // namespace
} // namespace zov
