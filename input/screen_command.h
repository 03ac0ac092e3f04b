/*
 * Declares the screen script command handler the engine dispatches to.
 */
#pragma once

#include "command.h"

namespace zov {

class Engine;

CommandResult screenCommand(Engine& engine, Statement& statement);

} // namespace zov
