#include "eval_int.h"

#include "control_bytes.h"
#include "small_vector.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace zov {
namespace {

// Parentheses nest at most this deep; deeper text is not arithmetic.
constexpr int kMaxDepth = 256;

struct Term {
    float operand;
    char op; // '*', '/', '-', '+' or 0 for the last operand
};

// Truncates toward zero. Single precision rounds the largest ints onto 2^31, and sums and
// products leave the range: such results saturate at the end of the range on their side. A
// result that is no number at all (infinity minus infinity) gives the smallest int.
int truncateToInt(float value) {
    if (std::isnan(value)) return std::numeric_limits<int>::min();
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Combines every pair joined by `op`, left to right, re-examining the same position.
using Terms = SmallVector<Term, 16>;

template <typename Combine> void applyPass(Terms& terms, char op, Combine combine) {
    std::size_t i = 0;
    while (i + 1 < terms.size()) {
        if (terms[i].op != op) {
            ++i;
            continue;
        }
        terms[i].operand = combine(terms[i].operand, terms[i + 1].operand);
        terms[i].op = terms[i + 1].op;
        terms.erase(i + 1);
    }
}

std::optional<int> evaluate(std::string_view text, int fallback, int depth) {
    if (depth > kMaxDepth) return std::nullopt;
    Terms terms;
    // Operands accumulate as unsigned 32-bit values so that overlong numbers wrap instead of
    // overflowing.
    std::uint32_t operand = 0;
    int sign = 1;
    int digits = 0;
    auto signedOperand = [&] {
        return static_cast<float>(
            static_cast<std::int32_t>(operand * static_cast<std::uint32_t>(sign)));
    };
    auto push = [&](char op) {
        terms.push_back({signedOperand(), op});
        operand = 0;
        sign = 1;
        digits = 0;
    };

    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            operand = operand * 10 + static_cast<std::uint32_t>(c - '0');
            ++digits;
        } else if (c == ' ') {
        } else if (c == '*' || c == '/' || c == '+') {
            push(c);
        } else if (c == '-') {
            if (digits != 0) {
                push('-');
            } else {
                sign = -1;
                operand = 0;
            }
        } else if (c == bytes::kOpen) {
            int nesting = 1;
            std::size_t end = i + 1;
            for (; end < text.size(); ++end) {
                if (text[end] == bytes::kOpen)
                    ++nesting;
                else if (text[end] == bytes::kClose && --nesting == 0)
                    break;
            }
            const auto group = text.substr(i + 1, end - i - 1);
            const auto inner =
                group.empty() ? fallback : evaluate(group, fallback, depth + 1).value_or(fallback);
            operand = static_cast<std::uint32_t>(inner);
            ++digits;
            i = end; // at the closing byte, or past the end when it is missing
        } else {
            return std::nullopt;
        }
    }
    push(0);

    applyPass(terms, '*', [](float a, float b) { return a * b; });
    applyPass(terms, '/', [](float a, float b) { return b == 0.0f ? 0.0f : a / b; });
    applyPass(terms, '-', [](float a, float b) { return a - b; });
    applyPass(terms, '+', [](float a, float b) { return a + b; });
    return truncateToInt(terms[0].operand);
}

// Reads an optional "-" and at most seven digits (exact in single precision) from `pos` on.
std::optional<int> shortNumber(std::string_view text, std::size_t& pos) {
    const bool negative = pos < text.size() && text[pos] == '-';
    if (negative) ++pos;
    const std::size_t first = pos;
    int value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - first < 8)
        value = value * 10 + (text[pos++] - '0');
    if (pos == first || pos - first > 7) return std::nullopt;
    return negative ? -value : value;
}

// The two commonest shapes, a plain number and one operation between two plain numbers, give
// the same result as the passes without building the list.
std::optional<int> evaluateShort(std::string_view text) {
    std::size_t pos = 0;
    const auto left = shortNumber(text, pos);
    if (!left) return std::nullopt;
    if (pos == text.size()) return *left;
    const char op = text[pos++];
    const auto right = shortNumber(text, pos);
    if (!right || pos != text.size()) return std::nullopt;
    const float a = static_cast<float>(*left);
    const float b = static_cast<float>(*right);
    switch (op) {
    case '+':
        return truncateToInt(a + b);
    case '-':
        return truncateToInt(a - b);
    case '*':
        return truncateToInt(a * b);
    case '/':
        return b == 0.0f ? 0 : truncateToInt(a / b);
    default:
        return std::nullopt;
    }
}

} // namespace

int EvalInt(std::string_view text, int fallback) {
    if (text.empty()) return fallback;
    if (const auto result = evaluateShort(text)) return *result;
    return evaluate(text, fallback, 0).value_or(fallback);
}

bool IsNumberExpression(std::string_view text) {
    bool digit = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c != '+' && c != '-' && c != '*' && c != '/' && c != bytes::kOpen &&
                 c != bytes::kClose)
            return false;
    }
    return digit;
}

std::optional<int> arithmeticValue(std::string_view text) {
    // What evaluateShort reads is arithmetic text: digits, with at most one sign and operator.
    if (const auto result = evaluateShort(text)) return result;
    if (!IsNumberExpression(text)) return std::nullopt;
    return evaluate(text, 0, 0).value_or(0);
}

std::string IntToText(int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace zov
