// The authoring command "zov": builds packages, repacks the running one, extracts others, reads
// and sets header values, and compiles source lines kept in script variables.
#pragma once

#include "dispatcher.h"

#include <optional>
#include <span>
#include <string>

namespace zov {

class Engine;

std::optional<std::string> zovCommand(Engine& engine);

// {"zov", zovCommand}, for the desktop engine's keyword table.
std::span<const CommandEntry> authoringCommands();

} // namespace zov
