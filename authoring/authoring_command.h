// The authoring command "zov": builds packages, repacks the running one, extracts others, reads
// and sets header values, and compiles source lines kept in script variables.
#pragma once

#include "command.h"

namespace zov {

class Engine;

CommandResult zovCommand(Engine& engine, Statement& statement);

} // namespace zov
