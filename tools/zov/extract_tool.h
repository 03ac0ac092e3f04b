// zov extract: the files of a package into a folder.
#pragma once

#include <span>
#include <string_view>

namespace zov::tool {

// Runs "zov extract" with the arguments that follow the sub-command word; returns the exit
// status.
int runExtract(std::span<const std::string_view> args);

} // namespace zov::tool
