// The `draw` command: image slots, the drawing parameters, and the keywords that draw on,
// load, save and copy between drawing surfaces.
#pragma once

#include <optional>
#include <string>

namespace zov {

class Engine;

std::optional<std::string> drawCommand(Engine& engine);

} // namespace zov
