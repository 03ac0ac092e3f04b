// Integer arithmetic text and the value conventions shared by every command.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zov {

// Evaluates integer arithmetic text with 32-bit floating-point intermediates. Returns
// `fallback` for the empty text and for any text that is not arithmetic.
int EvalInt(std::string_view text, int fallback);

// True when `text` holds only digits, "+", "-", "*", "/" and parentheses, with a digit.
bool IsNumberExpression(std::string_view text);

// The value of `text` when it is arithmetic (IsNumberExpression), as EvalInt(text, 0) gives it;
// nothing otherwise. The commonest shapes are read in one pass.
std::optional<int> arithmeticValue(std::string_view text);

std::string IntToText(int value);

// A value as the plain-value statement gives it: arithmetic text computed, other text as is.
inline std::string plainValue(std::string_view text) {
    const auto value = arithmeticValue(text);
    return value ? IntToText(*value) : std::string(text);
}

inline std::string BoolToText(bool truth) {
    return truth ? "1" : "0";
}

} // namespace zov
