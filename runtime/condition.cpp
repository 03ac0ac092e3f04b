/*
 * Splits a condition into terms at its AND and OR bytes, evaluates each term as a comparison, and
 * combines the results strictly from left to right, with no precedence of AND over OR. A term
 * compares numbers when both sides are arithmetic values, otherwise texts without regard to case.
 * The shared evaluate step reports what it found as an Outcome, and the two public entry points
 * turn that into either a bool with error reports or a quiet code.
 */
#include "condition.h"

#include "control_bytes.h"
#include "eval_int.h"
#include "messages.h"
#include "script_error.h"
#include "small_vector.h"
#include "text_compare.h"

#include <array>
#include <optional>

namespace zov {
namespace {

enum class Outcome { isFalse, isTrue, tooLarge, malformed };

// Relies on the six comparison bytes being the consecutive values from kNotEqual to kGreaterEqual.
bool isComparison(char c) {
    return c >= bytes::kNotEqual && c <= bytes::kGreaterEqual;
}

// 1 or 0 for a term, nothing when it holds two comparison bytes.
std::optional<bool> evaluateTerm(std::string_view term) {
    // An empty term, as between two adjacent separators, counts as false.
    if (term.empty()) return false;
    std::size_t at = 0;
    while (at < term.size() && !isComparison(term[at]))
        ++at;
    // A term with no comparison is true only when it is exactly "1"; for example, "2" and "yes"
    // are false.
    if (at == term.size()) return term == "1";
    const std::string_view left = term.substr(0, at);
    // Only the first comparison byte splits the term, so a second one anywhere in the right side
    // makes the term malformed.
    const std::string_view right = term.substr(at + 1);
    for (const char c : right)
        if (isComparison(c)) return std::nullopt;

    int order;
    const auto a = arithmeticValue(left);
    // The right side is only parsed when the left one is arithmetic; both must be numbers for a
    // numeric order, so "10" against "9" is greater, but "10" against "abc" is compared as text.
    const auto b = a ? arithmeticValue(right) : std::nullopt;
    if (a && b) {
        order = *a < *b ? -1 : (*a > *b ? 1 : 0);
    } else {
        order = compareIgnoringCase(left, right);
    }
    switch (term[at]) {
    case bytes::kNotEqual:
        return order != 0;
    case bytes::kLess:
        return order < 0;
    case bytes::kGreater:
        return order > 0;
    case bytes::kEqual:
        return order == 0;
    case bytes::kLessEqual:
        return order <= 0;
    // Only kGreaterEqual remains, since the split point was found by isComparison.
    default:
        return order >= 0;
    }
}

Outcome evaluate(std::string_view text) {
    struct Term {
        std::string_view text;
        char joinBefore;
    };
    SmallVector<Term, kMaxConditionTerms> terms;
    int count = 0;
    std::size_t start = 0;
    char join = bytes::kAnd;
    // The loop runs one step past the text so that the last term is closed at the end.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        if (!end && text[i] != bytes::kAnd && text[i] != bytes::kOr) continue;
        // Each term may be up to 2499 bytes long; finding a 25th term gives tooLarge before it is
        // stored, so terms never exceeds its fixed capacity.
        if (i - start > kMaxConditionTermLength || count == kMaxConditionTerms)
            return Outcome::tooLarge;
        terms.push_back({text.substr(start, i - start), join});
        ++count;
        // The separator is stored with the term after it; the first term's kAnd is never read.
        if (!end) join = text[i];
        start = i + 1;
    }

    // All terms are evaluated even after the value is settled, so a malformed term anywhere makes
    // the whole condition malformed; "a OR b AND c" means (a or b) and c.
    bool value = false;
    for (int i = 0; i < count; ++i) {
        const auto term = evaluateTerm(terms[static_cast<std::size_t>(i)].text);
        if (!term) return Outcome::malformed;
        if (i == 0)
            value = *term;
        else if (terms[static_cast<std::size_t>(i)].joinBefore == bytes::kAnd)
            value = value && *term;
        else
            value = value || *term;
    }
    return value ? Outcome::isTrue : Outcome::isFalse;
}

} // namespace

// Too many or too long terms give false without a report, through the default case.
bool evaluateCondition(Engine& engine, std::string_view text) {
    if (text.empty()) {
        ReportScriptError(engine, messages::kBadCondition);
        return false;
    }
    switch (evaluate(text)) {
    case Outcome::isTrue:
        return true;
    case Outcome::malformed:
        ReportScriptError(engine, messages::kBadCondition);
        return false;
    default:
        return false;
    }
}

int evaluateConditionQuietly(std::string_view text) {
    if (text.empty()) return 0;
    switch (evaluate(text)) {
    case Outcome::isTrue:
        return 1;
    case Outcome::isFalse:
        return 0;
    case Outcome::tooLarge:
        return -2;
    default:
        return -3;
    }
}

} // namespace zov
