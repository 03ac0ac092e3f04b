// zov compile: a source file to a code file.
#pragma once

#include <filesystem>
#include <span>
#include <string_view>

namespace zov::tool {

// Runs "zov compile" with the arguments that follow the sub-command word; returns the exit
// status.
int runCompile(std::span<const std::string_view> args);

// Compiles `source` into the code file `output`, written whole or not at all. A failure is
// reported on standard error ("zov COMMAND: ..." or "SOURCE:LINE: error: ...") and gives false.
bool compileSourceFile(const std::filesystem::path& source, const std::filesystem::path& output,
                       std::string_view command);

} // namespace zov::tool
