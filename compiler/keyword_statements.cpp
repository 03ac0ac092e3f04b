// if(condition)                 the argument becomes a condition
// if.else, if.end               as written; any other if.WORD needs exactly one argument
// while(condition)              the argument becomes a condition
// for(&i, start, end, step)     the loop variable is passed by name: its "&" is dropped
// function.name(&a, &b)         parameters are names: their "&" is dropped
#include "keyword_statements.h"

#include "compiler.h"
#include "condition_compiling.h"

#include <string_view>

namespace zov::source {

namespace {

using Words = std::vector<std::string>;
using Arguments = std::vector<std::string>;

void dropLeadingAmpersand(std::string& argument) {
    if (!argument.empty() && argument[0] == '&') argument.erase(0, 1);
}

int compileIf(const Words& words, Arguments& args) {
    if (words.size() == 1) {
        if (args.size() == 1) args[0] = compileCondition(args[0]);
        return compile_code::kCompiled;
    }
    const bool block = words[1] == "else" || words[1] == "end";
    return block || args.size() == 1 ? compile_code::kCompiled : compile_code::kMalformedIf;
}

int compileWhile(const Words& words, Arguments& args) {
    if (words.size() == 1 && args.size() == 1) args[0] = compileCondition(args[0]);
    return compile_code::kCompiled;
}

int compileFor(const Words& words, Arguments& args) {
    if (words.size() != 1) return compile_code::kCompiled;
    if (args.empty()) return compile_code::kForWithoutArguments;
    dropLeadingAmpersand(args[0]);
    return compile_code::kCompiled;
}

int compileFunction(const Words& words, Arguments& args) {
    if (words.size() < 2 || words[1] == "exit" || words[1] == "end") return compile_code::kCompiled;
    for (std::string& parameter : args)
        dropLeadingAmpersand(parameter);
    return compile_code::kCompiled;
}

struct SpecialStatement {
    std::string_view word;
    int (*apply)(const Words&, Arguments&);
};

constexpr SpecialStatement kSpecialStatements[] = {
    {"if", compileIf},
    {"while", compileWhile},
    {"for", compileFor},
    {"function", compileFunction},
};

} // namespace

int applySpecialStatement(const Words& words, Arguments& args) {
    if (words.empty()) return compile_code::kCompiled;
    for (const SpecialStatement& statement : kSpecialStatements)
        if (words[0] == statement.word) return statement.apply(words, args);
    return compile_code::kCompiled;
}

} // namespace zov::source
