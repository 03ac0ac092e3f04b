#include "statement_head.h"

#include "control_bytes.h"
#include "source_bytes.h"

#include <string_view>
#include <utility>

namespace zov::source {

namespace {

// The command word of a line that has a target: the plain value statement.
constexpr std::string_view kValueCommand = "s";

// A line "&name = value": the name runs from after the "&" to the first "=". An opening
// parenthesis before any "=" means the line has no target.
bool readTarget(std::string& line, StatementHead& head) {
    if (line.empty() || line[0] != '&') return false;
    const std::size_t stop = line.find_first_of(std::string_view("=\x8F", 2), 1);
    if (stop == std::string::npos || line[stop] != '=') return false;
    head.hasTarget = true;
    for (std::size_t pos = 1; pos < stop; ++pos)
        if (line[pos] != '\t') head.target.push_back(line[pos]);
    head.words.emplace_back(kValueCommand);
    line[stop] = bytes::kOpen;
    line.push_back(bytes::kClose);
    head.argumentsStart = stop + 1;
    return true;
}

// Words joined by "." up to the opening byte, an "=" or the end. Quoted text belongs to the
// word it stands in: its full stops, equals signs and parentheses do not end anything.
void readCommandWords(std::string& line, StatementHead& head) {
    std::string word;
    std::size_t pos = 0;
    while (pos < line.size()) {
        const char c = line[pos];
        if (c == '"') {
            const std::size_t end = skipQuoted(line, pos);
            for (; pos < end; ++pos)
                word.push_back(toLower(line[pos]));
            continue;
        }
        if (c == bytes::kOpen || c == '=') break;
        ++pos;
        if (c == '.')
            head.words.push_back(std::exchange(word, {}));
        else if (c != '\t')
            word.push_back(toLower(c));
    }
    head.words.push_back(std::move(word));
    if (pos == line.size()) return;
    if (line[pos] == '=') {
        line[pos] = bytes::kOpen;
        line.push_back(bytes::kClose);
    }
    head.argumentsStart = pos + 1;
}

} // namespace

StatementHead readStatementHead(std::string& line) {
    StatementHead head;
    if (!readTarget(line, head)) readCommandWords(line, head);
    return head;
}

} // namespace zov::source
