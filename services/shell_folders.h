// The user's well-known folders by their shell-folder names ("Desktop", "AppData", "My Music"...),
// found on this system through the XDG base and user directories.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zov {

// The folder for `name` (compared without case), without a trailing "/"; nothing for a name
// that is not in the table.
std::optional<std::string> shellFolder(std::string_view name);

} // namespace zov
