// The reg command: the package's own stored settings, the settings all packages share, and any
// key of the settings store.
#pragma once

#include "command.h"

#include <optional>
#include <string>

namespace zov {

class Engine;

CommandResult regCommand(Engine& engine, Statement& statement);

} // namespace zov
