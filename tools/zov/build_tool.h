// zov build: a folder to a package.
#pragma once

#include <span>
#include <string_view>

namespace zov::tool {

// Runs "zov build" with the arguments that follow the sub-command word; returns the exit
// status.
int runBuild(std::span<const std::string_view> args);

} // namespace zov::tool
