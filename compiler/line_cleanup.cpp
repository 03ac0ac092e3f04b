#include "line_cleanup.h"

#include "compiler.h"
#include "control_bytes.h"
#include "source_bytes.h"

#include <cstddef>

namespace zov::source {

namespace {

struct Keyword {
    std::string_view word;
    char replacement;
};

// Replaced only as whole words: neither preceded nor followed by a letter or digit.
constexpr Keyword kKeywords[] = {
    {"false", '0'},
    {"true", '1'},
    {"null", kNullMark},
};

bool isWholeWordAt(std::string_view line, std::size_t pos, std::string_view word) {
    if (line.substr(pos, word.size()) != word) return false;
    if (pos > 0 && isLetterOrDigit(line[pos - 1])) return false;
    const std::size_t after = pos + word.size();
    return after == line.size() || !isLetterOrDigit(line[after]);
}

} // namespace

std::string_view cutComment(std::string_view line) {
    std::size_t pos = 0;
    while (pos < line.size()) {
        if (line[pos] == '"') {
            pos = skipQuoted(line, pos);
            continue;
        }
        if (line[pos] == '/') {
            const bool comment = pos + 1 < line.size() && line[pos + 1] == '/';
            return comment ? line.substr(0, pos) : line;
        }
        ++pos;
    }
    return line;
}

int checkQuotesAndParentheses(std::string_view line) {
    std::ptrdiff_t depth = 0;
    for (std::size_t pos = 0; pos < line.size(); ++pos) {
        const char c = line[pos];
        if (c == '"') {
            const std::size_t close = line.find('"', pos + 1);
            if (close == std::string_view::npos) return compile_code::kUnclosedQuote;
            pos = close;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        }
    }
    return depth == 0 ? compile_code::kCompiled : compile_code::kUnbalancedParentheses;
}

bool isBlank(std::string_view line) {
    return line.find_first_not_of(" \t\b") == std::string_view::npos;
}

std::string normalise(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    std::size_t pos = 0;
    while (pos < line.size()) {
        const char c = line[pos];
        if (c == '"') {
            appendQuoted(out, line, pos);
            continue;
        }
        ++pos;
        if (c == ' ' || c == kBackspace) continue;
        if (c == '(')
            out.push_back(bytes::kOpen);
        else if (c == ')')
            out.push_back(bytes::kClose);
        else
            out.push_back(toLower(c));
    }
    return out;
}

std::string replaceKeywords(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    std::size_t pos = 0;
    while (pos < line.size()) {
        const char c = line[pos];
        if (c == '"') {
            appendQuoted(out, line, pos);
            continue;
        }
        if (c == '&' && pos + 1 < line.size() && line[pos + 1] == '&') {
            out.push_back(bytes::kAnd);
            pos += 2;
            continue;
        }
        bool replaced = false;
        for (const Keyword& keyword : kKeywords) {
            if (isWholeWordAt(line, pos, keyword.word)) {
                if (keyword.replacement != kNullMark) out.push_back(keyword.replacement);
                pos += keyword.word.size();
                replaced = true;
                break;
            }
        }
        if (replaced) continue;
        if (c != kNullMark) out.push_back(c);
        ++pos;
    }
    return out;
}

} // namespace zov::source
