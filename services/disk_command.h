// The disk command: files, folders and drives.
#pragma once

#include "command.h"

#include <optional>
#include <string>

namespace zov {

class Engine;

CommandResult diskCommand(Engine& engine, Statement& statement);

} // namespace zov
