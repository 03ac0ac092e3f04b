// zov compile: a source file to a code file.
#pragma once

#include <span>
#include <string_view>

namespace zov::tool {

// Runs "zov compile" with the arguments that follow the sub-command word; returns the exit
// status.
int runCompile(std::span<const std::string_view> args);

} // namespace zov::tool
