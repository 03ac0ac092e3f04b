/*
 * Declares the single entry point that handles every extern statement.
 */
#pragma once

#include "command.h"

namespace zov {

class Engine;

CommandResult externCommand(Engine& engine, Statement& statement);

} // namespace zov
