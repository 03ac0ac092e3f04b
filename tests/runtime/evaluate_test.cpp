/*
 * Checks how sub-expressions in braces are substituted before a line runs, and how values that
 * hold sub-expressions are evaluated in turn. It also covers the line buffer limit, the s and ?
 * statements, and when an assignment target is resolved. Each case runs one line inside a freshly
 * loaded "go" event through the run helper.
 */
#include "engine.h"
#include "evaluate.h"
#include "run_loop.h"
#include "script_fixture.h"
#include "variable_access.h"

#include <gtest/gtest.h>

namespace zov {
namespace {

class EvaluateTest : public testing::ScriptFixture {
protected:
    // Runs one line inside an event and returns the log.
    std::vector<std::string> run(std::string_view line) {
        load({"event.go()", line, "event.end()"});
        log.clear();
        FireEvent(engine, "go", false, -1, false);
        return log;
    }
};

using Log = std::vector<std::string>;

TEST_F(EvaluateTest, SubstitutesInnermostAndLeftmostFirst) {
    // The inner log calls give back empty text, so after logging 1, 3 and 2 the outer log receives
    // one empty argument.
    EXPECT_EQ(run("log({echo(a{echo(b)}c)},{echo(d)})"), (Log{"abc|d"}));
    // Each sub-expression runs once, left before right, inner before outer.
    EXPECT_EQ(run("log({log(1)}{log(2{log(3)})})"), (Log{"1", "3", "2", ""}));
}

TEST_F(EvaluateTest, NothingBecomesEmptyText) {
    EXPECT_EQ(run("log(a{nothing()}b,{&missing}c)"), (Log{"ab|c"}));
}

TEST_F(EvaluateTest, ValuesHoldingSubExpressionsAreEvaluatedInTurn) {
    AssignVariable(engine, "inner", "deep");
    AssignVariable(engine, "outer", testing::compiled("{&inner}"));
    EXPECT_EQ(run("log({&outer})"), (Log{"deep"}));
}

TEST_F(EvaluateTest, ValueThatNamesItselfStopsWithAnError) {
    // A value that refers to itself would expand without end, so the line stops with an error and
    // logs nothing.
    AssignVariable(engine, "self", testing::compiled("{&self}"));
    EXPECT_EQ(run("log({&self})"), Log{});
    EXPECT_EQ(testing::errorFields(engine).at(2),
              "An error has occured. Check syntaxe for the following line : ");
}

TEST_F(EvaluateTest, CloseWithoutOpenRunsTheLineUnchanged) {
    EXPECT_EQ(run("log(a}b)"), (Log{"a\x0F"
                                    "b"}));
}

TEST_F(EvaluateTest, LineMayNotGrowBeyondTheBuffer) {
    AssignVariable(engine, "big", std::string(kLineBufferSize / 2, 'x'));
    EXPECT_EQ(run("log({&big})"), (Log{std::string(kLineBufferSize / 2, 'x')}));
    // Three half-buffer values exceed kLineBufferSize, so the line does not run.
    EXPECT_EQ(run("log({&big}{&big}{&big})"), Log{});
}

TEST_F(EvaluateTest, PlainValueAndChoiceStatements) {
    struct Case {
        const char* line;
        std::string expected;
    };
    // s gives the value of number text and leaves other text as it is, including arithmetic with
    // blanks. ? picks its second argument for a nonzero condition such as 10, and its third for
    // zero.
    const Case cases[] = {
        {"&r=s(10-3)", "7"},
        {"&r=s(3 + 4)", "3 + 4"},
        {"&r=s(007)", "7"},
        {"&r=s(abc)", "abc"},
        {"&r=?(1,yes,no)", "yes"},
        {"&r=?(0,yes,no)", "no"},
        {"&r=?(10,yes,no)", "yes"},
        {"&r=?(1)", "1"},
        {"&r=?(0,,no)", "no"},
        {"&r=s({~abc\x04"
         "ABC})",
         "1"},
    };
    for (const auto& c : cases) {
        run(c.line);
        EXPECT_EQ(var("r"), c.expected) << c.line;
    }
}

TEST_F(EvaluateTest, TargetIsResolvedWhenTheLineRuns) {
    AssignVariable(engine, "i", "2");
    // The index {&i}+1 is evaluated as the line runs: with i = 2 it is 3.
    run("&list[{&i}+1]=s(x)");
    EXPECT_EQ(var("list", 3), "x");
    run("&list=echo(y)");
    EXPECT_EQ(var("list"), "y");
    run("&list=nothing()"); // nothing leaves the target unchanged
    EXPECT_EQ(var("list"), "y");
}

} // namespace
} // namespace zov
