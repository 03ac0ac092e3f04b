// Keyword groups of the `system` command kept in files of their own.
#pragma once

#include <optional>
#include <string>

namespace zov {

class Engine;

// system.clipboard.KEYWORD(...)
std::optional<std::string> systemClipboard(Engine& engine);

} // namespace zov
