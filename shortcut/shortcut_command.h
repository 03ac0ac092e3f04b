// The `shortcut` command: desktop launchers written where the script asks.
#pragma once

#include "command.h"

namespace zov {

CommandResult shortcutCommand(Engine& engine, Statement& statement);

} // namespace zov
