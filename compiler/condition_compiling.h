// Conditions: the source operators become single bytes and the whole becomes a condition
// sub-expression, 0x0E 0x10 ... 0x0F, that yields "1" or "0" when the line runs.
#pragma once

#include <string>
#include <string_view>

namespace zov::source {

// Compiles the text of one condition.
std::string compileCondition(std::string_view text);

// Compiles the first argument of every choice "?(condition, a, b)" in an assembled statement
// whose separators are already bytes. A first argument that is already a condition is left.
void compileChoices(std::string& statement);

} // namespace zov::source
