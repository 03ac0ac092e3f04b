// Conditions: terms joined by AND and OR, each a comparison of two texts or numbers.
#pragma once

#include <string_view>

namespace zov {

class Engine;

inline constexpr int kMaxConditionTerms = 24;
inline constexpr std::size_t kMaxConditionTermLength = 2499;

// Evaluates a condition, reporting an empty or malformed one as a script error.
bool evaluateCondition(Engine& engine, std::string_view text);

// The same without error report: 1 or 0, -2 when the limits are exceeded, -3 for a
// malformed term.
int evaluateConditionQuietly(std::string_view text);

} // namespace zov
