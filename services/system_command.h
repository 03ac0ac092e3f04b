// The system command: facts about the system and control over it.
#pragma once

#include <optional>
#include <string>

namespace zov {

class Engine;

std::optional<std::string> systemCommand(Engine& engine);

} // namespace zov
