// Arguments and the inline calls inside them. A call candidate is a letter or "?" that is not
// joined to a name or number before it; the bytes up to the next opening byte are its name,
// and the call reaches to the matching closing byte. A candidate cut by "," or the closing
// byte before any opening byte is plain text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zov::source {

// Splits the argument list that starts at `start` (just after the opening byte) into its
// arguments, wrapping each call that stands directly in an argument in 0x0E ... 0x0F. The
// list ends at its closing byte; what follows is ignored. An empty list gives no argument.
std::vector<std::string> collectArguments(std::string_view line, std::size_t start);

// Wraps the calls found inside the arguments of calls already wrapped, at every depth.
void wrapNestedCalls(std::string& argument);

} // namespace zov::source
