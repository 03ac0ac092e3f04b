// The source compiler: turns one source line into one compiled statement. Lines are compiled
// independently; nothing is remembered between them.
#pragma once

#include <string>
#include <string_view>

namespace zov {

class Engine;

// Result codes, as scripts see them.
namespace compile_code {
inline constexpr int kCompiled = 1;   // also for a line that holds nothing but a comment
inline constexpr int kNoVariable = 2; // Compile: no variable of the given name
inline constexpr int kUnclosedQuote = 100;
inline constexpr int kUnbalancedParentheses = 101;
inline constexpr int kMalformedIf = 201; // if.WORD (not else or end) without exactly one argument
inline constexpr int kForWithoutArguments = 202;
} // namespace compile_code

struct CompileResult {
    int code;
    std::string text; // the compiled statement; empty unless code is kCompiled
};

// Compiles one source line. An empty or comment-only line gives kCompiled and an empty text.
CompileResult compileLine(std::string_view source);

// Compiles element `index` of the variable named `variableName` (exact name) and, on success,
// stores the compiled text in its place. Any other outcome leaves the element as it was.
int Compile(Engine& engine, std::string_view variableName, int index);

// A short English description of a result code, for the author's tools.
std::string_view describeCompileCode(int code);

} // namespace zov
