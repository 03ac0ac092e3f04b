// The `menu` command: menu bars and pop-up menus built by the script.
#pragma once

#include "command.h"

namespace zov {

CommandResult menuCommand(Engine& engine, Statement& statement);

} // namespace zov
