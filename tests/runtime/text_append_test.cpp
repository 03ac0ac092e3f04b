// Lines of the shape `&t = &t&piece` are appended in place when that cannot change anything,
// and run the general way otherwise. Each row states what the general way gives: the final
// text and every error reported, with the statement it names.
#include "commands/language_commands.h"
#include "engine.h"
#include "load_code.h"
#include "messages.h"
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

// One row: variables may name array elements such as "l[2]", and `errors` lists every reported
// error in order, usually ending with the probe's error.
struct AppendCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> variables; // assigned before the run
    std::vector<std::string> lines;                             // in the fixture's notation
    std::string target;                                         // the variable read after
    std::string expected;
    std::vector<std::string> errors;
};

std::string error(std::string_view message, std::string_view statement) {
    return RecordingHost::errorRow(message, statement);
}

struct Outcome {
    std::string value;
    std::vector<std::string> errors;
};

// Fires the event only once: the store marks append lines when the code loads, so the first run
// already takes the in-place path when it applies.
Outcome runLines(const AppendCase& row) {
    RecordingHost host;
    Engine engine(host, languageCommands());
    for (const auto& [name, value] : row.variables)
        AssignVariable(engine, name, value);
    // probedEventCode adds the probe line, whose error names the last statement at run-loop level,
    // so the in-place and general paths can be compared by what they leave behind.
    loadCodeText(engine, testing::probedEventCode(row.lines));
    FireEvent(engine, "go", false, -1, false);
    return {ReadVariable(engine, row.target).value_or("<none>"), host.errors};
}

TEST(TextAppend, GivesWhatTheGeneralPathGives) {
    const std::string probe = error(messages::kInvalidIndex, "s()");
    // With 7 bytes appended, the substituted statement, counting "s" and its opening and closing
    // bytes, is 3 + (kLineBufferSize - 10) + 7 = kLineBufferSize bytes and fits; with 8 bytes it
    // outgrows the buffer, and t keeps its old text.
    const std::string bigText(kLineBufferSize - 10, 'a');
    const AppendCase cases[] = {
        {"one piece", {{"t", "ab"}, {"p", "c"}}, {"&t=s({&t}{&p})"}, "t", "abc", {probe}},
        {"pieces and text",
         {{"t", "ab"}, {"p", "c"}, {"q", "d"}},
         {"&t=s({&t}{&p}-{&q}-)"},
         "t",
         "abc-d-",
         {probe}},
        {"itself twice", {{"t", "ab"}}, {"&t=s({&t}{&t})"}, "t", "abab", {probe}},
        {"nothing appended", {{"t", "ab"}}, {"&t=s({&t})"}, "t", "ab", {probe}},
        {"a missing piece reads empty", {{"t", "ab"}}, {"&t=s({&t}{&p})"}, "t", "ab", {probe}},
        {"a missing target is created", {{"p", "c"}}, {"&t=s({&t}{&p})"}, "t", "c", {probe}},
        {"many appends",
         {{"t", "x"}, {"p", "y"}},
         {"&t=s({&t}{&p})", "&t=s({&t}{&p})", "&t=s({&t}{&p})"},
         "t",
         "xyyy",
         {probe}},
        {"an element of an array",
         {{"l[2]", "ab"}, {"p", "c"}},
         {"&l[2]=s({&l[2]}{&p})"},
         "l[2]",
         "abc",
         {probe}},
        {"a dynamic name",
         {{"n", "t"}, {"t", "ab"}, {"p", "c"}},
         {"&_n=s({&_n}{&p})"},
         "t",
         "abc",
         {probe}},
        {"a dynamic piece that names nothing",
         {{"t", "ab"}},
         {"&t=s({&t}{&_missing})"},
         "t",
         "ab",
         {error(messages::kInvalidDynamicName, "()"), probe}},
        {"an index that is not a number",
         {{"t", "ab"}},
         {"&t=s({&t}{&list[x]})"},
         "t",
         "ab",
         {error(messages::kInvalidIndex, "()"), probe}},
        {"digits read as arithmetic",
         {{"t", "4"}, {"p", "+5"}},
         {"&t=s({&t}{&p})"},
         "t",
         "9",
         {error(messages::kInvalidIndex, "s(4+5)")}},
        {"a text that was built and then became a number",
         {{"t", "ab"}, {"p", "c"}, {"q", "+1"}},
         {"&t=s({&t}{&p})", "&t=s(7)", "&t=s({&t}{&q})"},
         "t",
         "8",
         {error(messages::kInvalidIndex, "s(7+1)")}},
        {"a value holding a sub-expression is substituted again",
         {{"t", "x\x0E&p\x0F"}, {"p", "c"}, {"q", "d"}},
         {"&t=s({&t}{&q})"},
         "t",
         "xcd",
         {probe}},
        {"a piece holding a sub-expression is substituted again",
         {{"t", "x"}, {"p", "c"}, {"q", "\x0E&p\x0F"}},
         {"&t=s({&t}{&q})"},
         "t",
         "xc",
         {probe}},
        {"a separator in the value splits it",
         {{"t", "a\x8E"
                "b"},
          {"p", "c"}},
         {"&t=s({&t}{&p})"},
         "t",
         "a",
         {error(messages::kInvalidIndex, "s(,bc)")}},
        {"opening and closing bytes stay in the value",
         {{"t", "a\x8F"}, {"p", "\x90z"}},
         {"&t=s({&t}{&p})"},
         "t",
         "a\x8F\x90z",
         {probe}},
        {"a line that just fits the buffer",
         {{"t", bigText}, {"p", "1234567"}},
         {"&t=s({&t}{&p})"},
         "t",
         bigText + "1234567",
         {probe}},
        {"a line that outgrows the buffer",
         {{"t", bigText}, {"p", "12345678"}},
         {"&t=s({&t}{&p})"},
         "t",
         bigText,
         {error(messages::kSyntax, "()"), error(messages::kInvalidIndex, "()")}},
    };
    for (const auto& row : cases) {
        const Outcome outcome = runLines(row);
        EXPECT_EQ(outcome.value, row.expected) << row.name;
        EXPECT_EQ(outcome.errors, row.errors) << row.name;
    }
}

// Only lines whose target is a plain name read first as that same name, followed by plain
// references and text without arithmetic signs or separators, are marked; a line such as
// "{&t}{&i}+1" is still marked because i's value is checked when the line runs.
TEST(TextAppend, TheStoreMarksTheLinesOfTheShape) {
    const std::pair<const char*, bool> cases[] = {
        {"&t=s({&t}{&p})", true},
        {"&t=s({&t}x{&p}y)", true},
        {"&t=s({&t}-)", false}, // arithmetic
        {"&t=s({&t}+1)", false},
        {"&t=s({&t}{&i}+1)", true}, // the value of i decides, when it runs
        {"&t=s({&u}{&p})", false},
        {"&l[1]=s({&l[1]}{&p})", false},
        {"&_n=s({&_n}{&p})", false},
        {"&t=s({&t}{&_p})", false},
        {"&t=s({&t}{echo(x)})", false},
        {"&t=s({&t}{~&a})", false},
        {"&t=s({&t}{&p}", false}, // no closing byte
        {"&t=s({&t}a,b)", false},
        {"&t=echo({&t}{&p})", false},
    };
    for (const auto& [line, marked] : cases) {
        RecordingHost host;
        Engine engine(host, languageCommands());
        loadCodeText(engine, testing::compiled(line));
        // Each line is loaded on its own, so it must become exactly one stored line before its
        // mark is read.
        ASSERT_EQ(engine.lines.count(), 1) << line;
        EXPECT_EQ(engine.lines[0].appendsInPlace, marked) << line;
    }
}

// Shows that a text changed outside the run loop is checked again before another in-place append:
// vettedLength records how much of the text was checked.
TEST(TextAppend, AWriteOfAnyOtherKindIsLookedAtAgain) {
    RecordingHost host;
    Engine engine(host, languageCommands());
    AssignVariable(engine, "t", "ab");
    AssignVariable(engine, "p", "c");
    loadCodeText(engine, testing::compiled("event.go()") + "\r\n" +
                             testing::compiled("&t=s({&t}{&p})") + "\r\n" +
                             testing::compiled("event.end()") + "\r\n");
    FireEvent(engine, "go", false, -1, false);
    // The first run's append must succeed before the outside write makes sense.
    ASSERT_EQ(ReadVariable(engine, "t"), "abc");
    // The append ran in place: it examined the whole text.
    EXPECT_EQ(std::as_const(engine.variables)[engine.variables.find("t")].vettedLength, 3u);
    // Written from outside the run loop, the text now holds a separator.
    engine.variables[engine.variables.find("t")].elements[0] = "abc\x8E"
                                                               "d";
    // t now holds "abc", a separator and "d", so the line runs the general way: the separator
    // splits the value and the first argument "abc" is stored, not "abc", separator, "dc".
    FireEvent(engine, "go", false, -1, false);
    EXPECT_EQ(ReadVariable(engine, "t"), "abc");
    // This code has no probe line, and splitting at the separator reports nothing, so no error is
    // expected.
    EXPECT_TRUE(host.errors.empty());
}

} // namespace
} // namespace zov
