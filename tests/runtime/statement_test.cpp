/*
 * Table-driven tests of how a compiled statement splits into head words and arguments, how Args
 * reads integers and flags, and how a code line splits into its "&target=" part and its code. Each
 * row gives its input in the fixture's notation and states the exact result, including the limits
 * on words, word length and argument count.
 */
#include "line_store.h"
#include "script_fixture.h"
#include "statement.h"

#include <gtest/gtest.h>

namespace zov {
namespace {

using testing::compiled;

TEST(SplitStatement, SeparatesWordsAndArguments) {
    struct Case {
        const char* name;
        std::string statement;
        SplitResult result;
        std::vector<std::string> words;
        std::vector<std::string> args;
    };
    // 5000 bytes checks that splitting puts no length limit on one argument.
    const std::string longArgument(5000, 'x');
    const Case cases[] = {
        {"words and arguments",
         compiled("var.set(a,5)"),
         SplitResult::ok,
         {"var", "set"},
         {"a", "5"}},
        {"no arguments", compiled("event.end()"), SplitResult::ok, {"event", "end"}, {}},
        {"leading empty arguments", compiled("x(,,x)"), SplitResult::ok, {"x"}, {"", "", "x"}},
        {"trailing empty argument", compiled("x(a,)"), SplitResult::ok, {"x"}, {"a", ""}},
        {"separators split at any depth",
         compiled("s((1,2))"),
         SplitResult::ok,
         {"s"},
         {"\x8F"
          "1",
          "2\x90"}},
        {"missing closing byte", compiled("x("), SplitResult::missingClose, {"x"}, {}},
        {"no opening byte", "x", SplitResult::missingClose, {"x"}, {}},
        {"last byte removed whatever it is", compiled("x(ab"), SplitResult::ok, {"x"}, {"a"}},
        {"a long argument stays whole",
         compiled("x(") + longArgument + compiled(")"),
         SplitResult::ok,
         {"x"},
         {longArgument}},
        {"six words",
         compiled("a.b.c.d.e.f()"),
         SplitResult::ok,
         {"a", "b", "c", "d", "e", "f"},
         {}},
        {"seven words", compiled("a.b.c.d.e.f.g()"), SplitResult::tooManyWords, {}, {}},
        {"word of 32 characters",
         std::string(32, 'w') + compiled("()"),
         SplitResult::tooManyWords,
         {},
         {}},
        {"thirteen arguments",
         compiled("x(1,2,3,4,5,6,7,8,9,10,11,12,13)"),
         SplitResult::ok,
         {"x"},
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"}},
        {"fourteen arguments",
         compiled("x(1,2,3,4,5,6,7,8,9,10,11,12,13,14)"),
         SplitResult::tooManyArgs,
         {},
         {}},
    };
    for (const auto& c : cases) {
        HeadWords words;
        Args args;
        // These slots are seeded with a value so that rows which leave them unused show that
        // splitStatement clears every slot, not only the ones it writes.
        words[5] = "stale";
        args[12] = "stale";
        EXPECT_EQ(splitStatement(c.statement, words, args), c.result) << c.name;
        // Word and argument contents are checked only when no limit was exceeded; missingClose
        // rows are still checked, so "x(" must still give the word "x".
        if (c.result == SplitResult::tooManyWords || c.result == SplitResult::tooManyArgs) continue;
        for (std::size_t i = 0; i < kHeadWordCount; ++i)
            EXPECT_EQ(words[i], i < c.words.size() ? c.words[i] : "") << c.name << " word " << i;
        for (std::size_t i = 0; i < kArgCount; ++i)
            EXPECT_EQ(args[i], i < c.args.size() ? c.args[i] : "") << c.name << " arg " << i;
    }
}

TEST(Args, ReadsTypedValues) {
    Args args;
    args[0] = "2*3";
    args[1] = "abc";
    args[2] = "10";
    // integer evaluates arithmetic, so "2*3" gives 6; text that is not a number ("abc") and an
    // unset slot both give the supplied default.
    EXPECT_EQ(args.integer(0, 9), 6);
    EXPECT_EQ(args.integer(1, 9), 9);
    EXPECT_EQ(args.integer(3, 50), 50);
    EXPECT_TRUE(args.flag(2));
    EXPECT_FALSE(args.flag(1));
    EXPECT_FALSE(args.flag(3));
}

// A target is split off only when the line starts with "&" and contains "="; the target keeps its
// sub-expression bytes.
TEST(CodeLines, SplitTargetAndCode) {
    struct Case {
        const char* name;
        std::string line;
        std::string target;
        std::string code;
        bool malformed;
    };
    const Case cases[] = {
        {"target", compiled("&x=s(1)"), "x", compiled("s(1)"), false},
        {"equals sign without ampersand", compiled("s(a=b)"), "", compiled("s(a=b)"), false},
        {"target with a sub-expression", compiled("&a{&b}=s(1)"), compiled("a{&b}"),
         compiled("s(1)"), false},
        {"ampersand without equals sign", compiled("&x"), "", compiled("&x"), true},
        {"over-long line", "s" + std::string(kMaxCodeLineLength, 'x'), "", "", true},
    };
    for (const auto& c : cases) {
        const CodeLine line = parseCodeLine(c.line);
        EXPECT_EQ(line.malformed, c.malformed) << c.name;
        // For malformed lines only the flag is checked; target and code are left unchecked.
        if (c.malformed) continue;
        EXPECT_EQ(line.target, c.target) << c.name;
        EXPECT_EQ(line.code, c.code) << c.name;
    }
}

} // namespace
} // namespace zov
