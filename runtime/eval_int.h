// Integer arithmetic text and the value conventions shared by every command.
#pragma once

#include <string>
#include <string_view>

namespace zov {

// Evaluates integer arithmetic text with 32-bit floating-point intermediates. Returns
// `fallback` for the empty text and for any text that is not arithmetic.
int EvalInt(std::string_view text, int fallback);

// True when `text` holds only digits, "+", "-", "*", "/" and parentheses, with a digit.
bool IsNumberExpression(std::string_view text);

std::string IntToText(int value);

// A value as the plain-value statement gives it: arithmetic text computed, other text as is.
inline std::string plainValue(std::string_view text) {
    return IsNumberExpression(text) ? IntToText(EvalInt(text, 0)) : std::string(text);
}

inline std::string BoolToText(bool truth) {
    return truth ? "1" : "0";
}

} // namespace zov
