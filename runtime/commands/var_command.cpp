#include "../../runtime/commands/language_commands.h"
#include <optional>
namespace zov { std::optional<std::string> varCommand(Engine&) { return std::nullopt; } }
