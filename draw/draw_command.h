// The `draw` command: image slots, the drawing parameters, and the keywords that draw on,
// load, save and copy between drawing surfaces.
#pragma once

#include "command.h"

#include <optional>
#include <string>

namespace zov {

class Engine;

CommandResult drawCommand(Engine& engine, Statement& statement);

} // namespace zov
