// Substitution of inline sub-expressions and the running of one statement.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zov {

class Engine;
struct CommandEntry;

// A line may not take more substitutions than this: a value that names itself would
// otherwise be substituted forever.
inline constexpr long kMaxSubstitutions = 1000000;

// Replaces every inline sub-expression of `buffer` by its value, innermost and leftmost
// first, in place. With `dispatch` it then runs the statement and returns its result;
// otherwise it returns the substituted text. Returns nothing when the line was abandoned.
std::optional<std::string> EvaluateLine(Engine& engine, std::string& buffer, bool dispatch);

// Splits one statement into a statement of its own (HeadWords and Args) and runs it.
std::optional<std::string> SplitAndDispatch(Engine& engine, std::string_view text);
// The same for a statement whose first command word's entry was found beforehand (null for the
// fallback), as the dispatcher would find it.
std::optional<std::string> SplitAndDispatch(Engine& engine, std::string_view text,
                                            const CommandEntry* keyword);

} // namespace zov
