// The disk command: files, folders and drives.
#pragma once

#include <optional>
#include <string>

namespace zov {

class Engine;

std::optional<std::string> diskCommand(Engine& engine);

} // namespace zov
