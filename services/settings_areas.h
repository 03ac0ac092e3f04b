// Where the engine keeps a package's settings in the settings store (under the current user):
// the package's own area, the area all packages share, and the saved window positions.
#pragma once

#include <string>
#include <string_view>

namespace zov {

class Engine;

inline constexpr std::string_view kSettingsRootKey = "Software\\duzedizuv\\";

// Software\duzedizuv\<family id>, then \<package id> when the package has one.
std::string packageSettingsArea(Engine& engine);
// Software\duzedizuv\[Shared]
std::string sharedSettingsArea();
// Software\duzedizuv\<family id>\<package id>\[Pos]\<name>\ (both ids always, even empty).
std::string windowPositionKey(Engine& engine, std::string_view name);

} // namespace zov
