/*
 * Checks how the engine reports script errors: the five-field record left in errorRecord, the
 * error event running nested and ending the failing event, the first start-up event's silence,
 * statements that cannot be split, and failed assignments. Each test loads lines through the
 * fixture and fires an event. It then compares the log with the record's fields as split by
 * testing::errorFields.
 */
#include "engine.h"
#include "run_loop.h"
#include "script_error.h"
#include "script_fixture.h"
#include "variable_access.h"

#include <gtest/gtest.h>

namespace zov {
namespace {

class ErrorsTest : public testing::ScriptFixture {};

using Log = std::vector<std::string>;

// The record holds the event, the line index, the message, the statement and the whole line, each
// followed by the same separator. Index 12 counts the event line and the eleven log lines before
// the failing one.
TEST_F(ErrorsTest, RecordHasFiveFieldsWithTheirSeparators) {
    load({
        "event.mouse:click()", // 0
        "log(1)",
        "log(2)",
        "log(3)",
        "log(4)",
        "log(5)",
        "log(6)",
        "log(7)", // 1-7
        "log(8)",
        "log(9)",
        "log(10)",
        "log(11)",                   // 8-11
        "&x{&i}=bogus.word(a,b,,c)", // 12
        "event.end()",
    });
    FireEvent(engine, "mouse:click", false, -1, false);
    // The statement field stops before the empty argument. The line field is in display form, with
    // braces shown as brackets and commas shown as dots.
    const std::string expected =
        std::string("event.mouse:click") + "\x5E\xA8\x7E\x5E\x7E" + "12" + "\x5E\xA8\x7E\x5E\x7E" +
        "Syntax Error or Unknown keyword or function" + "\x5E\xA8\x7E\x5E\x7E" + "bogus.word(a,b)" +
        "\x5E\xA8\x7E\x5E\x7E" + "x[&i]=bogus.word(a.b..c)" + "\x5E\xA8\x7E\x5E\x7E";
    EXPECT_EQ(engine.errorRecord, expected);
    // All eleven logs ran, so the unknown keyword did not stop the event.
    EXPECT_EQ(log.size(), 11u); // execution went on to event.end
}

TEST_F(ErrorsTest, ErrorEventRunsNestedAndEndsTheFailingEvent) {
    load({
        "event.error()",
        "log(handler)",
        "bogus()",
        "log(after)",
        "event.end()",
        "event.go()",
        "log(before)",
        "bogus()",
        "log(never)",
        "event.end()",
    });
    // The failing "go" ends at its bogus() line, so "never" is absent. The handler's own failure
    // does not re-enter "error", so the handler runs on to "after".
    FireEvent(engine, "go", false, -1, false);
    // The handler's own error is dropped as a re-entrance of "error"; it goes on.
    EXPECT_EQ(log, (Log{"before", "handler", "after"}));
    EXPECT_EQ(engine.run.currentLine, -1);
    // The record holds the last error, the handler's, so its event field names event.error.
    EXPECT_EQ(testing::errorFields(engine)[0], "event.error");
}

TEST_F(ErrorsTest, ErrorsDuringFirstStartUpEventAreNotReported) {
    load({
        "event.error()",
        "log(handler)",
        "event.end()",
        "event._initialize()",
        "bogus()",
        "log(went on)",
        "event.end()",
    });
    // Fired as the first start-up event, the failing line is not passed to the error event, and
    // execution continues to the next line.
    FireEvent(engine, "_initialize", true, 0, false);
    EXPECT_EQ(log, (Log{"went on"}));
    EXPECT_EQ(engine.errorRecord, "bogus"); // the unknown name, nothing more
}

TEST_F(ErrorsTest, StatementsThatCannotBeSplitAreReported) {
    struct Case {
        const char* name;
        std::string line;
        bool dispatched;
    };
    // Only the first case still dispatches its log call, giving one log entry. The other four are
    // refused before anything runs.
    const Case cases[] = {
        {"missing closing byte still runs", "log(", true},
        {"seven command words", "log.a.b.c.d.e.f(x)", false},
        {"fourteen arguments", "log(1,2,3,4,5,6,7,8,9,10,11,12,13,14)", false},
        {"target without equals sign", "&log(x)", false},
        {"sub-expression never closed", "log({echo(x))", false},
    };
    for (const auto& c : cases) {
        load({"event.go()", c.line, "event.end()"});
        // The fixture is reused across cases, so the log and the record are reset before each
        // fire.
        log.clear();
        engine.errorRecord.clear();
        FireEvent(engine, "go", false, -1, false);
        EXPECT_EQ(testing::errorFields(engine).at(2),
                  "An error has occured. Check syntaxe for the following line : ")
            << c.name;
        EXPECT_EQ(log.size(), c.dispatched ? 1u : 0u) << c.name;
    }
}

// The statement field names the statement whose value could not be assigned, text values as
// well as numbers.
TEST_F(ErrorsTest, FailedAssignmentReportsTheStatementThatMadeTheValue) {
    struct Case {
        const char* line;
        std::string_view message;
        std::string_view statement;
    };
    constexpr std::string_view kIndex =
        "Invalid variable index, index out of bound or unknown variable command.";
    const Case cases[] = {
        {"&arr[-1]=s(z)", kIndex, "s(z)"},
        {"&arr[abc]=s(z)", kIndex, "s(z)"},
        {"&arr[-1]=s(7)", kIndex, "s(7)"},
        {"&arr[{&minus}]=s(text value)", kIndex, "s(text value)"},
        {"&arr[-1]=echo(z)", kIndex, "echo(z)"},
        {"&_nosuch=s(z)", "Invalid dynamic name. Dynamic naming variable does not exists.", "s(z)"},
    };
    for (const auto& c : cases) {
        load({"event.go()", c.line, "event.end()"});
        engine.errorRecord.clear();
        // Gives {&minus} the value -1 for the fourth case, so a text value meets a negative index.
        AssignVariable(engine, "minus", "-1");
        FireEvent(engine, "go", false, -1, false);
        const auto fields = testing::errorFields(engine);
        ASSERT_EQ(fields.size(), 5u) << c.line;
        EXPECT_EQ(fields[2], c.message) << c.line;
        EXPECT_EQ(fields[3], c.statement) << c.line;
        // Every assignment fails, so arr is never set.
        EXPECT_EQ(var("arr"), "<none>") << c.line;
    }
}

TEST(DisplayCode, ShowsControlBytesReadably) {
    // Braces show as brackets and the ~ after an open brace shows as a space. The literal is split
    // so that the 1 after \x03 is not read as another hex digit of that escape.
    EXPECT_EQ(displayCode(testing::compiled("if({~{&a}\x03"
                                            "1})")),
              "if([ [&a]\x03"
              "1])");
}

} // namespace
} // namespace zov
