/*
 * Maps compile result codes to short English descriptions for the author's tools by a linear
 * search of a fixed table; a code not in the table gets a generic text rather than an error.
 */
#include "compiler.h"

#include <string_view>

namespace zov {

namespace {

struct CodeDescription {
    int code;
    std::string_view text;
};

// Each code appears once, so the first match is the only one.
constexpr CodeDescription kCodeDescriptions[] = {
    {compile_code::kCompiled, "compiled"},
    {compile_code::kNoVariable, "no variable of that name"},
    {compile_code::kUnclosedQuote, "unclosed double quote"},
    {compile_code::kUnbalancedParentheses, "unbalanced parentheses"},
    {compile_code::kMalformedIf,
     "malformed if: an if.WORD other than if.else or if.end takes exactly one argument"},
    {compile_code::kForWithoutArguments, "for without arguments"},
};

} // namespace

std::string_view describeCompileCode(int code) {
    for (const CodeDescription& description : kCodeDescriptions)
        if (description.code == code) return description.text;
    return "unknown compiler result";
}

} // namespace zov
