// The handlers of the language's own commands.
#pragma once

#include "command.h"

#include <optional>
#include <string>

namespace zov {

class Engine;

CommandResult plainValueCommand(Engine& engine, Statement& statement);
CommandResult choiceCommand(Engine& engine, Statement& statement);
// Routes "next" and "exit", passes any other non-empty word to Fallback, and opens a loop when the
// word is empty.
CommandResult forCommand(Engine& engine, Statement& statement);
// Any word other than "end" or "else" opens an if, whose condition counts as false when its text
// starts with '0'.
CommandResult ifCommand(Engine& engine, Statement& statement);
CommandResult doeventCommand(Engine& engine, Statement& statement);
CommandResult eventCommand(Engine& engine, Statement& statement);
CommandResult functionCommand(Engine& engine, Statement& statement);
CommandResult returnCommand(Engine& engine, Statement& statement);
CommandResult whileCommand(Engine& engine, Statement& statement);
CommandResult numCommand(Engine& engine, Statement& statement);
CommandResult varCommand(Engine& engine, Statement& statement);
CommandResult strCommand(Engine& engine, Statement& statement);

} // namespace zov
