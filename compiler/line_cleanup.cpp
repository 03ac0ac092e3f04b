/*
 * Early passes over one source line. cutComment and checkQuotesAndParentheses only scan, and
 * isBlank is a single search. normalise and replaceKeywords both go through rewriteOutsideQuotes,
 * which copies quoted text untouched and hands every other position to a step lambda. The keyword
 * table is lower case, so "TRUE" matches only after normalise has lowered it.
 */
#include "line_cleanup.h"

#include "compiler.h"
#include "control_bytes.h"
#include "source_bytes.h"

#include <cstddef>

namespace zov::source {

namespace {

// A replacement of kNullMark means the word is removed rather than replaced.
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

// Matches "true" in "x_true" because "_" is neither letter nor digit, but not in "trueness". At
// the end of the line, substr shortens and the comparison fails.
bool isWholeWordAt(std::string_view line, std::size_t pos, std::string_view word) {
    if (line.substr(pos, word.size()) != word) return false;
    if (pos > 0 && isLetterOrDigit(line[pos - 1])) return false;
    const std::size_t after = pos + word.size();
    return after == line.size() || !isLetterOrDigit(line[after]);
}

// Copies `line`: quoted text as it stands, every other byte through `step`, which appends
// what the bytes at a position stand for and returns the position after them.
template <typename Step> std::string rewriteOutsideQuotes(std::string_view line, Step step) {
    std::string out;
    out.reserve(line.size());
    std::size_t pos = 0;
    // Each step must return a position past `pos`, or this loop never ends. An unclosed quote
    // copies the rest of the line.
    while (pos < line.size()) {
        if (line[pos] == '"')
            appendQuoted(out, line, pos);
        else
            pos = step(out, line, pos);
    }
    return out;
}

} // namespace

// For example, "a/b // c" is returned whole, because its first slash is not followed by another.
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
            // The loop's increment then steps past the closing quote, so parentheses inside quotes
            // are never counted.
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
    // An empty line is blank, since the search finds nothing.
    return line.find_first_not_of(" \t\b") == std::string_view::npos;
}

std::string normalise(std::string_view line) {
    return rewriteOutsideQuotes(line, [](std::string& out, std::string_view text, std::size_t pos) {
        const char c = text[pos];
        if (c == '(')
            out.push_back(bytes::kOpen);
        else if (c == ')')
            out.push_back(bytes::kClose);
        else if (c != ' ' && c != kBackspace)
            out.push_back(toLower(c));
        return pos + 1;
    });
}

std::string replaceKeywords(std::string_view line) {
    return rewriteOutsideQuotes(line, [](std::string& out, std::string_view text, std::size_t pos) {
        // "&&" is tested before the keywords and consumes two bytes, so "&&&" gives the AND byte
        // followed by "&".
        if (text.substr(pos, 2) == "&&") {
            out.push_back(bytes::kAnd);
            return pos + 2;
        }
        for (const Keyword& keyword : kKeywords) {
            if (isWholeWordAt(text, pos, keyword.word)) {
                if (keyword.replacement != kNullMark) out.push_back(keyword.replacement);
                return pos + keyword.word.size();
            }
        }
        // A kNullMark byte already present outside quotes is dropped as well.
        if (text[pos] != kNullMark) out.push_back(text[pos]);
        return pos + 1;
    });
}

} // namespace zov::source
