// The `window` command: the window table and the keywords that act on one window.
#pragma once

#include <optional>
#include <string>

namespace zov {

class Engine;

std::optional<std::string> windowCommand(Engine& engine);

} // namespace zov
