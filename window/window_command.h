// The `window` command: the window table and the keywords that act on one window.
#pragma once

#include "command.h"

#include <optional>
#include <string>

namespace zov {

class Engine;

CommandResult windowCommand(Engine& engine, Statement& statement);

} // namespace zov
