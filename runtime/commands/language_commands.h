// The handlers of the language's own commands.
#pragma once

#include <optional>
#include <string>

namespace zov {

class Engine;

std::optional<std::string> plainValueCommand(Engine& engine);
std::optional<std::string> choiceCommand(Engine& engine);
std::optional<std::string> forCommand(Engine& engine);
std::optional<std::string> ifCommand(Engine& engine);
std::optional<std::string> doeventCommand(Engine& engine);
std::optional<std::string> eventCommand(Engine& engine);
std::optional<std::string> functionCommand(Engine& engine);
std::optional<std::string> returnCommand(Engine& engine);
std::optional<std::string> whileCommand(Engine& engine);
std::optional<std::string> numCommand(Engine& engine);
std::optional<std::string> varCommand(Engine& engine);
std::optional<std::string> strCommand(Engine& engine);

} // namespace zov
