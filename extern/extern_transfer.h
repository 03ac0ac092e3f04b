// The extern keywords that exchange messages with other engines: texts sent one character per
// message, four 16-bit numbers, the end task, messages of any number; and what was received.
#pragma once

#include "command.h"

namespace zov {

class Engine;

CommandResult postMessage(Engine& engine, Statement& statement);
CommandResult sendNumbers(Engine& engine, Statement& statement);
CommandResult sendStart(Engine& engine, Statement& statement);
CommandResult sendCharacter(Engine& engine, Statement& statement);
CommandResult sendFinish(Engine& engine, Statement& statement);
CommandResult endTask(Engine& engine, Statement& statement);
CommandResult receivedText(Engine& engine, Statement& statement);
CommandResult receivedNumber(Engine& engine, Statement& statement);
CommandResult remoteHandle(Engine& engine, Statement& statement);

} // namespace zov
