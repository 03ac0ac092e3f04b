// zov info: the header and the directory of a package.
#pragma once

#include <span>
#include <string_view>

namespace zov::tool {

// Runs "zov info" with the arguments that follow the sub-command word; returns the exit
// status.
int runInfo(std::span<const std::string_view> args);

} // namespace zov::tool
