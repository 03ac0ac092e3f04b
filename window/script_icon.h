// Icons from files that scripts name.
#pragma once

#include <QIcon>
#include <optional>
#include <string>

namespace zov {

class Engine;

// The icon in file `path` ("\" may separate folders, as scripts write them); when there is no
// such file, reports " cannot be found." and gives nothing.
std::optional<QIcon> loadScriptIcon(Engine& engine, std::string path);

} // namespace zov
