// The path command: well-known folders as full paths, followed by a file name.
#pragma once

#include "command.h"

#include <optional>
#include <string>

namespace zov {

class Engine;

CommandResult pathCommand(Engine& engine, Statement& statement);

} // namespace zov
