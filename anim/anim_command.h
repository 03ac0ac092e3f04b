// The `anim` command: the motion of script windows.
#pragma once

#include "command.h"

namespace zov {

class Engine;

CommandResult animCommand(Engine& engine, Statement& statement);

} // namespace zov
