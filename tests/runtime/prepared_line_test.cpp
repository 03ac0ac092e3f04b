// Lines run from their prepared pieces give exactly what the general path gives. Each row runs
// its lines both ways; both must give what the row states: the variables read after, and every
// error reported with the statement it names. A line is prepared the second time it runs, so
// the event runs twice, and the row states what the second run gives.
#include "commands/language_commands.h"
#include "engine.h"
#include "load_code.h"
#include "messages.h"
#include "prepared_line.h"
#include "run_loop.h"
#include "script_fixture.h"
#include "variable_access.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace zov {
namespace {

using RecordingHost = testing::ErrorRecordingHost;

using Values = std::vector<std::pair<std::string, std::string>>;

struct PreparedCase {
    const char* name;
    Values variables;                    // assigned before the run
    std::vector<std::string> lines;      // the event's lines, in the fixture's notation
    std::vector<std::string> afterEvent; // declarations after the event (functions, events)
    Values expected;                     // each variable read after, "<none>" when missing
    std::vector<std::string> errors;
};

std::string error(std::string_view message, std::string_view statement) {
    return RecordingHost::errorRow(message, statement);
}

struct Outcome {
    Values values;
    std::vector<std::string> errors;
    bool operator==(const Outcome&) const = default;
};

Outcome runLines(const PreparedCase& row, bool plainTextPath) {
    RecordingHost host;
    Engine engine(host, languageCommands());
    engine.run.plainTextPath = plainTextPath;
    engine.run.statementBudget = 10000; // a row whose loop never ends fails instead of hanging
    for (const auto& [name, value] : row.variables)
        AssignVariable(engine, name, value);
    loadCodeText(engine, testing::probedEventCode(row.lines, row.afterEvent));
    FireEvent(engine, "go", false, -1, false);
    host.errors.clear();
    FireEvent(engine, "go", false, -1, false);
    Outcome outcome{{}, host.errors};
    for (const auto& [name, value] : row.expected)
        outcome.values.emplace_back(name, ReadVariable(engine, name).value_or("<none>"));
    return outcome;
}

TEST(PreparedLine, GivesWhatTheGeneralPathGives) {
    const std::string big(kLineBufferSize - 10, 'a');
    const PreparedCase cases[] = {
        {"arithmetic and text from references",
         {{"a", "4"}, {"b", "x"}},
         {"&c=s({&a}*3+1)", "&d=s({&b}-{&a})"},
         {},
         {{"c", "13"}, {"d", "x-4"}},
         {error(messages::kInvalidIndex, "s()")}},
        {"a loop on a condition",
         {},
         {"&i=s(0)",
          "while({~{&i}\x02"
          "5})",
          "&i=s({&i}+1)", "while.end()"},
         {},
         {{"i", "5"}},
         {error(messages::kInvalidIndex, "while(0)")}},
        {"a condition of two terms choosing a branch",
         {{"a", "abc"}},
         {"if({~{&a}\x04"
          "ABC\x08{&a}\x03"
          "b})",
          "&r=s(yes)", "if.else()", "&r=s(no)", "if.end()"},
         {},
         {{"r", "no"}},
         {error(messages::kInvalidIndex, "if.end()")}},
        {"a statement inside the value",
         {{"a", "hello"}, {"k", "1"}},
         {"&p=s({str.sub({&a},{&k},3)}!)"},
         {},
         {{"p", "ell!"}},
         {error(messages::kInvalidIndex, "s()")}},
        {"a value with a separator is split into arguments",
         {{"x", "a\x8E"
                "b"}},
         {"&y=s({&x}c)"},
         {},
         {{"y", "a"}},
         {error(messages::kInvalidIndex, "s(,bc)")}},
        {"a statement's value with a separator is split further",
         {},
         {"&y=s({str.char(142)}z)"},
         {},
         {{"y", ""}},
         {error(messages::kInvalidIndex, "s(,z)")}},
        {"a value holding a sub-expression is substituted again",
         {{"p", "c"}, {"q", "\x0E&p\x0F"}},
         {"&y=s(<{&q}>)"},
         {},
         {{"y", "<c>"}},
         {error(messages::kInvalidIndex, "s()")}},
        {"variables removed and made again while a line runs over and over",
         {{"a", "1"}, {"b", "2"}},
         {"&i=s(0)",
          "while({~{&i}\x02"
          "3})",
          "&r=s(<{&r}{&b}>)", "var.free(a)", "&a=s({&i})", "&i=s({&i}+1)", "while.end()"},
         {},
         {{"r", "<<<<<<2>2>2>2>2>2>"}, {"a", "2"}, {"i", "3"}},
         {error(messages::kInvalidIndex, "while(0)")}},
        {"a function called inside the value",
         {},
         {"&r=s({f(3)}+1)"},
         {"function.f(x)", "return({&x}*2)", "function.end()"},
         {{"r", "7"}},
         {error(messages::kInvalidIndex, "s(6+1)")}},
        {"an error in a condition runs the error event, which ends the running one",
         {},
         {"&m=s(a{~1\x02"
          "2\x02"
          "3})"},
         {"event.error()", "&e=s({&e}E)", "event.end()"},
         {{"m", "<none>"}, {"e", "EE"}},
         {error(messages::kBadCondition, "()")}},
        {"a line that outgrows the line buffer",
         {{"big", big}},
         {"&y=s({&big}{&big})"},
         {},
         {{"y", "<none>"}},
         {error(messages::kSyntax, "()"), error(messages::kInvalidIndex, "()")}},
        {"too many arguments",
         {},
         {"&y=s(1,2,3,4,5,6,7,8,9,10,11,12,13,14)"},
         {},
         {{"y", "<none>"}},
         {error(messages::kSyntax, "s(1,2,3,4,5,6,7,8,9,10,11,12,13)"),
          error(messages::kInvalidIndex, "s(1,2,3,4,5,6,7,8,9,10,11,12,13)")}},
        {"a statement without its closing byte loses its last byte",
         {{"a", "xy"}},
         {"&y=s({&a}"},
         {},
         {{"y", "x"}},
         {error(messages::kInvalidIndex, "s()")}},
    };
    for (const auto& row : cases) {
        const Outcome prepared = runLines(row, false);
        EXPECT_EQ(prepared, runLines(row, true)) << row.name;
        EXPECT_EQ(prepared.values, row.expected) << row.name;
        EXPECT_EQ(prepared.errors, row.errors) << row.name;
    }
}

TEST(PreparedLine, OnlyLinesOfTheKnownShapesArePrepared) {
    struct ShapeCase {
        const char* line;
        bool usable;
        bool splitKnown;
    };
    const ShapeCase cases[] = {
        {"&x=s({&a}+1)", true, true},
        {"for.next()", true, true},
        {"if({~{&a}\x02"
         "1})",
         true, true},
        {"&x=s({str.len({&a})})", true, true},
        {"&x=s({str.len({&a})}{&b})", false, false},     // a reference after the statement
        {"&x=s({&a}{~1}{~2})", false, false},            // two conditions
        {"&x=s({str.sub({str.len(a)})})", false, false}, // a statement inside a statement
        {"&x=s({&l[1]})", false, false},
        {"&x=s({&_n})", false, false},
        {"{&w}.go(1)", false, false}, // a command word made by a reference
        {"&x=s(a}b)", false, false},  // an end without its start
        {"&x=s({&a}", true, false},   // no closing byte: split at run time
        {"a.b.c.d.e.f.g(1)", true, false},
        {"&t=s({&t}{&p})", false, false}, // appended in place instead
    };
    for (const auto& row : cases) {
        RecordingHost host;
        Engine engine(host, languageCommands());
        loadCodeText(engine, testing::compiled(row.line));
        ASSERT_EQ(engine.lines.count(), 1) << row.line;
        const PreparedLine prepared = prepareLine(engine.dispatcher, engine.lines[0]);
        EXPECT_EQ(prepared.usable, row.usable) << row.line;
        EXPECT_EQ(prepared.splitKnown, row.splitKnown) << row.line;
    }
}

} // namespace
} // namespace zov
