/*
 * Declares the mouse script command handler the engine dispatches to.
 */
#pragma once

#include "command.h"

namespace zov {

class Engine;

CommandResult mouseCommand(Engine& engine, Statement& statement);

} // namespace zov
