// One source line to one compiled statement:
//   &n = str.len("Hello World")   ->   &n=s(<str.len(Hello World)>)
// where "." and "," become the separator byte, "(" and ")" the opening and closing bytes and
// <...> an inline sub-expression (0x0E ... 0x0F).
#include "compiler.h"
#include "condition_compiling.h"
#include "control_bytes.h"
#include "inline_calls.h"
#include "line_cleanup.h"
#include "reference_wrapping.h"
#include "source_bytes.h"
#include "keyword_statements.h"
#include "statement_head.h"

#include <cstddef>
#include <string>
#include <vector>

namespace zov {

namespace {

void appendJoined(std::string& out, const std::vector<std::string>& parts) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out.push_back(bytes::kSeparator);
        out.append(parts[i]);
    }
}

std::string assemble(const std::vector<std::string>& words, const std::vector<std::string>& args) {
    std::string statement;
    appendJoined(statement, words);
    statement.push_back(bytes::kOpen);
    appendJoined(statement, args);
    statement.push_back(bytes::kClose);
    return statement;
}

// Outside quoted text, every "." and "," from `first` on becomes the separator byte. Quoted
// text is recognised from the first byte, so a statement that begins with a quote keeps its
// quoted full stops.
void convertSeparators(std::string& statement, std::size_t first) {
    std::size_t pos = 0;
    while (pos < statement.size()) {
        char& c = statement[pos];
        if (c == '"') {
            pos = source::skipQuoted(statement, pos);
            continue;
        }
        if (pos >= first && (c == '.' || c == ',')) c = bytes::kSeparator;
        ++pos;
    }
}

// Source quotes go; the literal quote byte becomes a double quote.
void finishQuotes(std::string& line) {
    std::string out;
    out.reserve(line.size());
    for (const char c : line) {
        if (c == '"' || c == source::kPlainMark) continue;
        out.push_back(c == source::kLiteralQuote ? '"' : c);
    }
    line = std::move(out);
}

} // namespace

CompileResult compileLine(std::string_view source) {
    const std::string_view line = source::cutComment(source);
    if (const int code = source::checkQuotesAndParentheses(line); code != compile_code::kCompiled)
        return {code, {}};
    // Tabs count as blanks here: an indented comment must not leave an empty statement.
    if (source::isBlank(line)) return {compile_code::kCompiled, {}};

    std::string text = source::replaceKeywords(source::normalise(line));
    source::StatementHead head = source::readStatementHead(text);
    std::vector<std::string> args;
    if (head.argumentsStart != std::string::npos) {
        args = source::collectArguments(text, head.argumentsStart);
        for (std::string& arg : args)
            source::wrapNestedCalls(arg);
    }
    if (const int code = source::applySpecialStatement(head.words, args);
        code != compile_code::kCompiled)
        return {code, {}};

    for (std::string& word : head.words)
        word = source::wrapReferences(word);
    for (std::string& arg : args)
        arg = source::wrapReferences(arg);

    std::string statement = assemble(head.words, args);
    // The first byte of the line is never a separator. A target keeps its full stops: it
    // names a variable, and "." is not a separator there.
    convertSeparators(statement, head.hasTarget ? 0 : 1);
    source::compileChoices(statement);

    std::string compiled;
    if (head.hasTarget) compiled.append("&").append(source::wrapTarget(head.target)).append("=");
    compiled.append(statement);
    finishQuotes(compiled);
    return {compile_code::kCompiled, std::move(compiled)};
}

} // namespace zov
