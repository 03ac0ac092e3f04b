// The app command: the running application as a whole, the package it runs, other engines.
#pragma once

#include "command.h"

#include <optional>
#include <string>
#include <string_view>

namespace zov {

class Engine;

// Set to "1" in the environment of an engine started by app.execute.hidden: its main window
// shows without taking the focus. The engine removes it at start, so that it goes no further.
inline constexpr std::string_view kNoActivationVariable = "ZOV_NO_ACTIVATION";

CommandResult appCommand(Engine& engine, Statement& statement);

} // namespace zov
