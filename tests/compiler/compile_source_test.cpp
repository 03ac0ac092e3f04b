// Whole source files: line breaks, lines that produce nothing, and where an error is reported.
#include "compile_source.h"
#include "compiled_bytes.h"
#include "line_store.h"

#include <gtest/gtest.h>
#include <string>

namespace zov {
namespace {

using namespace zov::test;

TEST(CompileSource, EveryKindOfLineBreakEndsALine) {
    const CompiledSource result = compileSource("a(1)\r\nb(2)\nc(3)\rd(4)");
    ASSERT_FALSE(result.error);
    // Line feed, carriage return and the pair each end a line. Every compiled line is written with
    // CR LF, the last one too, though the source had no break after it.
    EXPECT_EQ(printable(result.code),
              printable(bytes({"a", OPEN, "1", CLOSE, "\r\n", "b", OPEN, "2", CLOSE, "\r\n",
                               "c", OPEN, "3", CLOSE, "\r\n", "d", OPEN, "4", CLOSE, "\r\n"})));
}

TEST(CompileSource, BlankAndCommentLinesProduceNothing) {
    const CompiledSource result = compileSource("\r\n// note\r\n\t\r\n   \r\na(1)\r\n\r\n");
    ASSERT_FALSE(result.error);
    // Blank, tab-only and comment lines leave nothing in the output, not even a break, and empty
    // source gives empty code.
    EXPECT_EQ(printable(result.code), printable(bytes({"a", OPEN, "1", CLOSE, "\r\n"})));
    EXPECT_EQ(compileSource("").code, "");
}

TEST(CompileSource, ReportsTheFirstFailingLineByItsNumber) {
    // CR LF counts as one break, a lone CR as one.
    const CompiledSource result = compileSource("a(1)\r\n\r// c\nif.x(1, 2)\nfor\n");
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->lineNumber, 4u);
    EXPECT_EQ(result.error->line, "if.x(1, 2)");
    EXPECT_NE(result.error->message.find("if"), std::string::npos);
    EXPECT_EQ(result.code, "");
}

TEST(CompileSource, RejectsALineTooLongForTheCodeFile) {
    const std::string longText(kMaxCodeLineLength, 'x');
    EXPECT_FALSE(compileSource("&a = " + longText.substr(6)).error);
    const CompiledSource result = compileSource("ok(1)\n&a = " + longText);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->lineNumber, 2u);
}

} // namespace
} // namespace zov
