#include "condition_compiling.h"

#include "control_bytes.h"
#include "source_bytes.h"

#include <algorithm>
#include <cstddef>
#include <vector>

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

constexpr std::string_view kConditionStart = "\x0E\x10";

// Replaces the operators in text[begin, end) outside quoted text, in place: a two-byte
// operator leaves its compiled byte in its first byte and marks its second byte removed. A
// removed byte always follows a compiled byte, which belongs to no operator, so every pass
// sees the same pairs as if the removed bytes were gone.
void replaceOperators(std::string& text, std::size_t begin, std::size_t end,
                      std::vector<bool>& removed) {
    for (const ConditionOperator& op : kConditionOperators) {
        std::size_t pos = begin;
        while (pos < end) {
            if (text[pos] == '"') {
                pos = skipQuoted(text, pos);
                continue;
            }
            const bool fits = pos + op.source.size() <= end;
            if (!removed[pos] && fits && text.compare(pos, op.source.size(), op.source) == 0) {
                text[pos] = op.compiled;
                for (std::size_t i = 1; i < op.source.size(); ++i)
                    removed[pos + i] = true;
                pos += op.source.size();
                continue;
            }
            ++pos;
        }
    }
}

struct ChoiceCondition {
    std::size_t start;
    std::size_t end;
    std::ptrdiff_t depth; // the nesting depth of its text, counting opening bytes
};

// The first argument of every choice "?(" that is not yet a condition. A first argument ends
// at a separator or a closing byte at its own depth. A sub-expression (an inline call, a
// reference or a condition) lies one level deeper than the text around it, like an argument
// list, so that the separators of a call inside the condition stay part of it, as they do in
// the condition of an if. Source text can hold raw opening bytes that never close; an argument
// then stops before the last byte, which stays the statement's closing byte.
std::vector<ChoiceCondition> findChoiceConditions(std::string_view statement) {
    std::vector<ChoiceCondition> conditions;
    std::vector<std::size_t> open; // innermost last
    const std::size_t last = statement.size() - 1;
    std::ptrdiff_t depth = 0;
    std::size_t pos = 0;
    while (pos < last) {
        const char c = statement[pos];
        if (c == '"') {
            pos = skipQuoted(statement, pos);
            continue;
        }
        const bool argumentEnds = c == bytes::kSeparator || c == bytes::kClose;
        if (argumentEnds && !open.empty() && conditions[open.back()].depth == depth) {
            conditions[open.back()].end = pos;
            open.pop_back();
        }
        if (c == bytes::kOpen || c == bytes::kSubOpen)
            ++depth;
        else if (c == bytes::kClose || c == bytes::kSubClose)
            --depth;
        else if (c == '?' && statement[pos + 1] == bytes::kOpen &&
                 statement.substr(pos + 2, kConditionStart.size()) != kConditionStart) {
            open.push_back(conditions.size());
            conditions.push_back({pos + 2, last, depth + 1});
        }
        ++pos;
    }
    return conditions;
}

} // namespace

std::string compileCondition(std::string_view text) {
    std::string condition(text);
    std::vector<bool> removed(condition.size(), false);
    replaceOperators(condition, 0, condition.size(), removed);
    std::string out(kConditionStart);
    for (std::size_t i = 0; i < condition.size(); ++i)
        if (!removed[i]) out.push_back(condition[i]);
    out.push_back(bytes::kSubClose);
    return out;
}

void compileChoices(std::string& statement) {
    if (statement.empty()) return;
    const std::vector<ChoiceCondition> conditions = findChoiceConditions(statement);
    if (conditions.empty()) return;

    // Conditions nest inside one another; replacing the operators of the outermost ones
    // covers the inner ones, whose own replacement would find nothing left.
    std::vector<bool> removed(statement.size(), false);
    std::vector<bool> startsHere(statement.size() + 1, false);
    std::vector<std::size_t> endsHere(statement.size() + 1, 0);
    std::size_t covered = 0;
    for (const ChoiceCondition& condition : conditions) {
        if (condition.start >= covered) {
            replaceOperators(statement, condition.start, condition.end, removed);
            covered = std::max(covered, condition.end);
        }
        startsHere[condition.start] = true;
        ++endsHere[condition.end];
    }

    std::string out;
    out.reserve(statement.size() + 3 * conditions.size());
    for (std::size_t i = 0; i <= statement.size(); ++i) {
        if (startsHere[i]) out.append(kConditionStart);
        out.append(endsHere[i], bytes::kSubClose);
        if (i < statement.size() && !removed[i]) out.push_back(statement[i]);
    }
    statement = std::move(out);
}

} // namespace zov::source
