// The path command: well-known folders as full paths, followed by a file name.
#pragma once

#include <optional>
#include <string>

namespace zov {

class Engine;

std::optional<std::string> pathCommand(Engine& engine);

} // namespace zov
