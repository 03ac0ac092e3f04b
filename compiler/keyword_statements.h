// The statements the compiler treats on their own: if, while, for and function.
#pragma once

#include <string>
#include <vector>

namespace zov::source {

// Applies the rules of the statement named by the first command word. Returns kCompiled or
// the error code of a malformed statement.
int applySpecialStatement(const std::vector<std::string>& words, std::vector<std::string>& args);

} // namespace zov::source
