#include "condition_compiling.h"

#include "control_bytes.h"
#include "source_bytes.h"

#include <algorithm>
#include <cstddef>

namespace zov::source {

namespace {

struct ConditionOperator {
    std::string_view source;
    char compiled;
};

// Replaced one after the other, each over the whole text, in this order: "<=" must go before
// "<", "==" before "=".
constexpr ConditionOperator kConditionOperators[] = {
    {"<=", bytes::kLessEqual}, {">=", bytes::kGreaterEqual}, {"<>", bytes::kNotEqual},
    {"!=", bytes::kNotEqual},  {"<", bytes::kLess},          {">", bytes::kGreater},
    {"&&", bytes::kAnd},       {"||", bytes::kOr},           {"==", bytes::kEqual},
    {"=", bytes::kEqual},
};

std::string replaceOutsideQuotes(std::string_view text, const ConditionOperator& op) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == '"') {
            appendQuoted(out, text, pos);
        } else if (text.substr(pos, op.source.size()) == op.source) {
            out.push_back(op.compiled);
            pos += op.source.size();
        } else {
            out.push_back(text[pos++]);
        }
    }
    return out;
}

bool isCondition(std::string_view text, std::size_t pos) {
    return text.substr(pos, 2) == std::string_view("\x0E\x10", 2);
}

// The end of the argument that starts at `pos`: its first separator at its own depth, or its
// closing byte. Source text can hold raw opening bytes that never close; the argument then
// stops before the last byte, which stays the statement's closing byte.
std::size_t endOfFirstArgument(std::string_view text, std::size_t pos) {
    const std::size_t start = pos;
    std::ptrdiff_t depth = 0;
    const std::size_t last = text.empty() ? 0 : text.size() - 1;
    while (pos < last) {
        const char c = text[pos];
        if (c == '"') {
            pos = skipQuoted(text, pos);
            continue;
        }
        if (c == bytes::kSeparator && depth == 0) return pos;
        if (c == bytes::kOpen) {
            ++depth;
        } else if (c == bytes::kClose) {
            if (depth == 0) return pos;
            --depth;
        }
        ++pos;
    }
    return std::max(start, std::min(pos, last));
}

} // namespace

std::string compileCondition(std::string_view text) {
    std::string condition(text);
    for (const ConditionOperator& op : kConditionOperators)
        condition = replaceOutsideQuotes(condition, op);
    std::string out;
    out.reserve(condition.size() + 3);
    out.push_back(bytes::kSubOpen);
    out.push_back(bytes::kConditionMark);
    out.append(condition);
    out.push_back(bytes::kSubClose);
    return out;
}

void compileChoices(std::string& statement) {
    // Each choice is compiled before the ones inside its arguments; what lies before the
    // current position is finished, so the walk never needs to start over.
    std::size_t pos = 0;
    while (pos < statement.size()) {
        if (statement[pos] == '"') {
            pos = skipQuoted(statement, pos);
            continue;
        }
        const bool choice = statement[pos] == '?' && pos + 1 < statement.size() &&
                            statement[pos + 1] == bytes::kOpen;
        pos += choice ? 2 : 1;
        if (!choice || isCondition(statement, pos)) continue;
        const std::size_t end = endOfFirstArgument(statement, pos);
        statement.replace(pos, end - pos,
                          compileCondition(std::string_view(statement).substr(pos, end - pos)));
    }
}

} // namespace zov::source
