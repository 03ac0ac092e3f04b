// Desktop launchers: the freedesktop ".desktop" files that desktops and file managers show as
// shortcuts to programs, packages, documents and folders.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zov {

struct DesktopLauncher {
    std::string name;              // the title under the icon
    std::string comment;           // the tip; left out when empty
    std::vector<std::string> exec; // the program and its arguments, unquoted
    std::string icon;              // an icon file; left out when empty
    std::string workingFolder;     // left out when empty
};

// The launcher as the text of a ".desktop" file.
std::string launcherText(const DesktopLauncher& launcher);

// Writes the text to the file through a temporary file in the same folder that then takes the
// file's name, so that no half-written launcher is ever seen; the file is made executable, as
// desktops ask of launchers they are to trust. False when it cannot be written.
bool writeLauncher(const std::string& path, const std::string& text);

} // namespace zov
