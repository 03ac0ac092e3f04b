// The time command: the tick counter, the stopwatch, the calendar and the time-zone facts.
#pragma once

#include <optional>
#include <string>

namespace zov {

class Engine;

std::optional<std::string> timeCommand(Engine& engine);

} // namespace zov
