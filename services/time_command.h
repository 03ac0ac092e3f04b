// The time command: the tick counter, the stopwatch, the calendar and the time-zone facts.
#pragma once

#include "command.h"

#include <optional>
#include <string>

namespace zov {

class Engine;

CommandResult timeCommand(Engine& engine, Statement& statement);

} // namespace zov
