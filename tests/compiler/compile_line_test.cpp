/*
 * Checks compileLine one source line at a time against tables of cases. Each case gives the line,
 * the result code expected and, for a line that compiles, the compiled bytes. Expected bytes are
 * built by bytes() from text and the marker constants SEP, OPEN, CLOSE, SUB, END and COND. Both
 * sides pass through printable, so a mismatch shows control bytes as <XX>. The tables cover the
 * documented examples, comments and quoting, arguments and inline calls, assignment targets,
 * special statements and malformed lines.
 */
#include "compiled_bytes.h"
#include "compiler.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace zov {
namespace {

using namespace zov::test;

// One table row. compiled is kNothing for an error code, and also for a line that compiles to
// nothing, such as a comment.
struct LineCase {
    const char* name;
    std::string source;
    int code;
    std::string compiled; // expected text when code is kCompiled
};

constexpr int kOk = compile_code::kCompiled;
const std::string kNothing;

// Code and text are checked separately and non-fatally, so one case can report both. Text is
// compared for error codes too, so a failing line must also yield empty text.
void expectCompiles(const LineCase& c) {
    const CompileResult result = compileLine(c.source);
    EXPECT_EQ(result.code, c.code) << c.name << ": " << printable(c.source);
    EXPECT_EQ(printable(result.text), printable(c.compiled))
        << c.name << ": " << printable(c.source);
}

TEST(CompileLine, DocumentedExamples) {
    // A target such as &n is written as "&n=s" before its value, which sits in OPEN and CLOSE. An
    // inline call or a reference in a value is wrapped in SUB and END. for and function.add list
    // their variables without "&". The equals form window.left = 5 compiles to the shape of a
    // command with one argument.
    const LineCase cases[] = {
        {"command with arguments", "window.create(main, 100, 200)", kOk,
         bytes({"window", SEP, "create", OPEN, "main", SEP, "100", SEP, "200", CLOSE})},
        {"no arguments", "event.mouse:click", kOk,
         bytes({"event", SEP, "mouse:click", OPEN, CLOSE})},
        {"target and inline call", "&n = str.len(\"Hello World\")", kOk,
         bytes({"&n=s", OPEN, SUB, "str", SEP, "len", OPEN, "Hello World", CLOSE, END, CLOSE})},
        {"if condition", "if(&a > 1)", kOk,
         bytes({"if", OPEN, SUB, COND, SUB, "&a", END, "\x03", "1", END, CLOSE})},
        {"function parameters", "function.add(&x, &y)", kOk,
         bytes({"function", SEP, "add", OPEN, "x", SEP, "y", CLOSE})},
        {"references in arithmetic", "return(&x + &y)", kOk,
         bytes({"return", OPEN, SUB, "&x", END, "+", SUB, "&y", END, CLOSE})},
        {"for variable", "for(&i, 0, 10)", kOk,
         bytes({"for", OPEN, "i", SEP, "0", SEP, "10", CLOSE})},
        {"equals form", "window.left = 5", kOk, bytes({"window", SEP, "left", OPEN, "5", CLOSE})},
        {"choice", "&s = ?(&a == 1, \"one\", \"other\")", kOk,
         bytes({"&s=s", OPEN, SUB, "?", OPEN,  SUB, COND,    SUB,   "&a", END,
                "\x04", "1",  END, SEP, "one", SEP, "other", CLOSE, END,  CLOSE})},
    };
    for (const auto& c : cases)
        expectCompiles(c);
}

TEST(CompileLine, CommentsBlanksAndQuotes) {
    // Outside quotes, blanks are dropped and letters lowered, as "Hello World" + Name becomes
    // Hello World+name. Inside quotes, parentheses, commas and full stops are plain text. A 0x0C
    // byte in quoted text comes out as a quote character, and backspace bytes are removed
    // anywhere.
    const LineCase cases[] = {
        {"comment only, with a parenthesis", "// note (", kOk, kNothing},
        {"blank line", "   ", kOk, kNothing},
        {"tab-indented comment", "\t \t// note", kOk, kNothing},
        {"comment after a statement", "&x = 5 // five", kOk, bytes({"&x=s", OPEN, "5", CLOSE})},
        {"slashes in a string", "&u = \"a//b\" // c", kOk, bytes({"&u=s", OPEN, "a//b", CLOSE})},
        {"a division slash hides a later comment", "&x = 4/2 // half", kOk,
         bytes({"&x=s", OPEN, "4/2//half", CLOSE})},
        {"parentheses in quotes do not count", "&x = \")(\"", kOk,
         bytes({"&x=s", OPEN, ")(", CLOSE})},
        {"case and blanks kept in quotes only", "Window.Text = \"Hello World\" + Name", kOk,
         bytes({"window", SEP, "text", OPEN, "Hello World+name", CLOSE})},
        {"quoted separators stay", "&t = \"a, b. c\"", kOk,
         bytes({"&t=s", OPEN, "a, b. c", CLOSE})},
        {"literal quote byte", bytes({"&q = \"say ", "\x0C", "hi", "\x0C", "\""}), kOk,
         bytes({"&q=s", OPEN, "say \"hi\"", CLOSE})},
        {"backspaces dropped", "&x\b = 1\b2", kOk, bytes({"&x=s", OPEN, "12", CLOSE})},
    };
    for (const auto& c : cases)
        expectCompiles(c);
}

TEST(CompileLine, ArgumentsAndInlineCalls) {
    // A full stop outside quotes separates arguments, so 3.5 becomes two arguments. true, false
    // and null become 1, 0 and empty only as whole unquoted words. && outside quotes becomes a
    // single operator byte between the wrapped references.
    const LineCase cases[] = {
        {"bare word stays text", "str.upper(abc)", kOk,
         bytes({"str", SEP, "upper", OPEN, "abc", CLOSE})},
        {"decimal point separates", "&x = 3.5", kOk, bytes({"&x=s", OPEN, "3", SEP, "5", CLOSE})},
        {"call inside a call", "&x = num.abs(num.compute(0-5))", kOk,
         bytes({"&x=s", OPEN, SUB, "num", SEP, "abs", OPEN, SUB, "num", SEP, "compute", OPEN, "0-5",
                CLOSE, END, CLOSE, END, CLOSE})},
        {"call after a number", "&x = 2*abs(&y)", kOk,
         bytes({"&x=s", OPEN, "2*", SUB, "abs", OPEN, SUB, "&y", END, CLOSE, END, CLOSE})},
        {"call among arguments", "window.create(main, str.len(\"ab\"), 3)", kOk,
         bytes({"window", SEP, "create", OPEN, "main", SEP, SUB, "str", SEP, "len", OPEN, "ab",
                CLOSE, END, SEP, "3", CLOSE})},
        {"arithmetic parentheses", "&x = (1+2)*3", kOk,
         bytes({"&x=s", OPEN, OPEN, "1+2", CLOSE, "*3", CLOSE})},
        {"empty argument list", "window.close()", kOk,
         bytes({"window", SEP, "close", OPEN, CLOSE})},
        {"bytes after the closing parenthesis ignored", "window.close() extra", kOk,
         bytes({"window", SEP, "close", OPEN, CLOSE})},
        {"tabs ignored in words and arguments", "\twindow.\tcreate(\tmain,\t1)", kOk,
         bytes({"window", SEP, "create", OPEN, "main", SEP, "1", CLOSE})},
        {"whole-word keywords", "f(true, false, null, trueish, \"true\")", kOk,
         bytes({"f", OPEN, "1", SEP, "0", SEP, SEP, "trueish", SEP, "true", CLOSE})},
        {"&& outside quotes only", "&x = \"a&&b\" + &a&&&b", kOk,
         bytes({"&x=s", OPEN, "a&&b+", SUB, "&a", END, "\x08", SUB, "&b", END, CLOSE})},
    };
    for (const auto& c : cases)
        expectCompiles(c);
}

TEST(CompileLine, TargetsAndReferences) {
    // An index in a target has its references wrapped, and the target ends in "]=s". A parenthesis
    // before "=" means there is no target, so &f(1) = 2 compiles as a call on the reference &f and
    // the "= 2" is dropped. A quoted first word loses its quotes and is lowered, and only its
    // quoted part keeps a full stop.
    const LineCase cases[] = {
        {"indexed target", "&list[&i] = &v", kOk,
         bytes({"&list[", SUB, "&i", END, "]=s", OPEN, SUB, "&v", END, CLOSE})},
        {"indexed reference", "&x = &list[&i + 1]", kOk,
         bytes({"&x=s", OPEN, SUB, "&list[", SUB, "&i", END, "+1]", END, CLOSE})},
        {"target lowered, blanks dropped", "&Total  = 1", kOk,
         bytes({"&total=s", OPEN, "1", CLOSE})},
        {"target keeps its full stop", "&a.b = 1", kOk, bytes({"&a.b=s", OPEN, "1", CLOSE})},
        {"parenthesis before equals: no target", "&f(1) = 2", kOk,
         bytes({SUB, "&f", END, OPEN, "1", CLOSE})},
        {"statement beginning with a quoted word", "\"Window\".Create(a.b)", kOk,
         bytes({"window", SEP, "create", OPEN, "a", SEP, "b", CLOSE})},
        {"quoted command word keeps its full stop", "\"a.b\"(1)", kOk,
         bytes({"a.b", OPEN, "1", CLOSE})},
    };
    for (const auto& c : cases)
        expectCompiles(c);
}

TEST(CompileLine, SpecialStatements) {
    // The argument of if and while is compiled as a condition, SUB COND ... END with operators
    // replaced. An if.word line is a plain command with one argument, and kMalformedIf with none
    // or two. for reports kForWithoutArguments with no arguments and drops "&" from its first
    // argument only. The first argument of ?( ) is compiled as a condition wherever it stands,
    // even inside another choice's condition.
    const LineCase cases[] = {
        {"while with or", "while(&i < 10 || &done = 0)", kOk,
         bytes({"while", OPEN, SUB, COND, SUB, "&i", END, "\x02", "10", "\x09", SUB, "&done", END,
                "\x04", "0", END, CLOSE})},
        {"if with and", "if(&a <> 1 && &b >= 2)", kOk,
         bytes({"if", OPEN, SUB, COND, SUB, "&a", END, "\x01", "1", "\x08", SUB, "&b", END, "\x06",
                "2", END, CLOSE})},
        {"if.end", "if.end", kOk, bytes({"if", SEP, "end", OPEN, CLOSE})},
        {"if.word with one argument is no condition", "if.x(&a)", kOk,
         bytes({"if", SEP, "x", OPEN, SUB, "&a", END, CLOSE})},
        {"if.word with two arguments", "if.x(1, 2)", compile_code::kMalformedIf, kNothing},
        {"if.word without arguments", "if.then", compile_code::kMalformedIf, kNothing},
        {"for alone", "for", compile_code::kForWithoutArguments, kNothing},
        {"for with an empty list", "for()", compile_code::kForWithoutArguments, kNothing},
        {"for keeps later references", "for(&i, &a, 10)", kOk,
         bytes({"for", OPEN, "i", SEP, SUB, "&a", END, SEP, "10", CLOSE})},
        {"function.exit keeps its reference", "function.exit(&x)", kOk,
         bytes({"function", SEP, "exit", OPEN, SUB, "&x", END, CLOSE})},
        {"choice as a command's value", "window.text = ?(&n > 1, many, one)", kOk,
         bytes({"window", SEP,    "text", OPEN, SUB, "?",    OPEN, SUB,   COND,  SUB, "&n",
                END,      "\x03", "1",    END,  SEP, "many", SEP,  "one", CLOSE, END, CLOSE})},
        {"choice whose condition holds a call",
         "&s = ?(str.len(\"abcd\") > 3, \"long\", \"short\")", kOk,
         bytes({"&s=s", OPEN,   SUB,  "?",     OPEN,  SUB, COND,   SUB, "str",
                SEP,    "len",  OPEN, "abcd",  CLOSE, END, "\x03", "3", END,
                SEP,    "long", SEP,  "short", CLOSE, END, CLOSE})},
        {"choice whose condition holds a call with arguments",
         "window.text = ?(str.sub(&a, 1, 2) <> \"xy\", &a, no)", kOk,
         bytes({"window", SEP,  "text", OPEN, SUB,  "?", OPEN, SUB,  COND,  SUB,   "str", SEP,
                "sub",    OPEN, SUB,    "&a", END,  SEP, "1",  SEP,  "2",   CLOSE, END,   "\x01",
                "xy",     END,  SEP,    SUB,  "&a", END, SEP,  "no", CLOSE, END,   CLOSE})},
        {"choice inside a choice's condition", "&s = ?(?(&a = 1, 1, 0) = 1, y, n)", kOk,
         bytes({"&s=s", OPEN, SUB, "?",    OPEN, SUB, COND, SUB,   "?", OPEN, SUB,   COND,
                SUB,    "&a", END, "\x04", "1",  END, SEP,  "1",   SEP, "0",  CLOSE, END,
                "\x04", "1",  END, SEP,    "y",  SEP, "n",  CLOSE, END, CLOSE})},
    };
    for (const auto& c : cases)
        expectCompiles(c);
}

TEST(CompileLine, ReportsMalformedLines) {
    // An unclosed quote is reported ahead of unbalanced parentheses, as f((" shows. A quote after
    // // is part of the comment and is ignored.
    const LineCase cases[] = {
        {"unclosed quote", "&x = \"abc", compile_code::kUnclosedQuote, kNothing},
        {"unclosed quote found before the count", "f((\"", compile_code::kUnclosedQuote, kNothing},
        {"quote in a comment is no quote", "&x = 1 // \"", kOk, bytes({"&x=s", OPEN, "1", CLOSE})},
        {"missing closing parenthesis", "window.create(a", compile_code::kUnbalancedParentheses,
         kNothing},
        {"extra closing parenthesis", "&x = (1))", compile_code::kUnbalancedParentheses, kNothing},
        {"raw opening bytes: the choice stops before the closing byte", bytes({"x?=", OPEN, OPEN}),
         kOk, bytes({"x?", OPEN, SUB, COND, OPEN, OPEN, CLOSE, END, CLOSE})},
    };
    for (const auto& c : cases)
        expectCompiles(c);
}

} // namespace
} // namespace zov
