// The reg command: the package's own stored settings, the settings all packages share, and any
// key of the settings store.
#pragma once

#include <optional>
#include <string>

namespace zov {

class Engine;

std::optional<std::string> regCommand(Engine& engine);

} // namespace zov
