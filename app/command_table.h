// The desktop engine's keyword table: the language's own commands with the commands of the
// windows, the services and the authoring tool chain.
#pragma once

#include "dispatcher.h"

#include <span>

namespace zov {

std::span<const CommandEntry> desktopCommands();

} // namespace zov
