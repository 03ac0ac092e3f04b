/*
 * Declares the keyboard script command handler the engine dispatches to.
 */
#pragma once

#include "command.h"

namespace zov {

class Engine;

CommandResult keyboardCommand(Engine& engine, Statement& statement);

} // namespace zov
