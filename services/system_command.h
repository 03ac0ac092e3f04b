// The system command: facts about the system and control over it.
#pragma once

#include "command.h"

#include <optional>
#include <string>

namespace zov {

class Engine;

CommandResult systemCommand(Engine& engine, Statement& statement);

} // namespace zov
