// Keyword groups of the `system` command kept in files of their own.
#pragma once

#include "command.h"

#include <optional>
#include <string>

namespace zov {

class Engine;

// system.clipboard.KEYWORD(...)
CommandResult systemClipboard(Engine& engine, Statement& statement);

} // namespace zov
