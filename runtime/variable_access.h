// Reading and assigning variables by name expression: name, name[index], name[] and the
// dynamic _name, whose rest names the variable that holds the name actually used.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zov {

class Engine;

// The variable's text, or nothing when there is none (or the name expression is invalid).
std::optional<std::string> ReadVariable(Engine& engine, std::string_view name);

// The same without a copy: a view of the element, or of `scratch` when a whole array had to be
// joined. The view is valid until the variables or `scratch` change.
std::optional<std::string_view> readVariableView(Engine& engine, std::string_view name,
                                                 std::string& scratch);

// Assigns `value` and returns the variable number, or -1 when nothing was assigned.
int AssignVariable(Engine& engine, std::string_view name, std::string_view value);
// The same, taking over the value's storage when a single element is assigned.
int assignVariableTaking(Engine& engine, std::string_view name, std::string&& value);

} // namespace zov
