/*
 * Maps shell-folder names to paths by a case-insensitive linear search of a fixed table. Each
 * entry pairs a Qt standard location with an optional sub-folder, and the result is that
 * location's writable folder in file-system encoding, with the sub-folder joined by "/". Several
 * names share one location, so "Personal" and "Documents" give the same path.
 */
#include "shell_folders.h"

#include "text_compare.h"

#include <QFile>
#include <QStandardPaths>

namespace zov {
namespace {

using Location = QStandardPaths::StandardLocation;

// A folder is a standard location, with a sub-folder for the shell folders that have no
// freedesktop counterpart. docs/services.md shows the table with the folders it gives.
struct ShellFolder {
    // The name scripts pass, matched without regard to case.
    std::string_view name;
    Location base;
    // Joined after a "/" when not empty. The sub-folder is not created here, so it may not exist
    // yet.
    std::string_view below;
};

constexpr ShellFolder kShellFolders[] = {
    {"AppData", QStandardPaths::GenericConfigLocation, ""},
    {"Local AppData", QStandardPaths::GenericDataLocation, ""},
    {"LocalAppData", QStandardPaths::GenericDataLocation, ""},
    {"Cache", QStandardPaths::GenericCacheLocation, ""},
    {"Desktop", QStandardPaths::DesktopLocation, ""},
    {"Personal", QStandardPaths::DocumentsLocation, ""},
    {"My Documents", QStandardPaths::DocumentsLocation, ""},
    {"Documents", QStandardPaths::DocumentsLocation, ""},
    {"My Music", QStandardPaths::MusicLocation, ""},
    {"Music", QStandardPaths::MusicLocation, ""},
    {"My Pictures", QStandardPaths::PicturesLocation, ""},
    {"Pictures", QStandardPaths::PicturesLocation, ""},
    {"My Video", QStandardPaths::MoviesLocation, ""},
    {"Videos", QStandardPaths::MoviesLocation, ""},
    {"Downloads", QStandardPaths::DownloadLocation, ""},
    {"Templates", QStandardPaths::TemplatesLocation, ""},
    {"Fonts", QStandardPaths::FontsLocation, ""},
    {"Start Menu", QStandardPaths::ApplicationsLocation, ""},
    {"Programs", QStandardPaths::ApplicationsLocation, ""},
    {"Startup", QStandardPaths::GenericConfigLocation, "autostart"},
    {"Recent", QStandardPaths::GenericDataLocation, "RecentDocuments"},
    {"Favorites", QStandardPaths::GenericDataLocation, "zovengine/favorites"},
    {"Cookies", QStandardPaths::GenericDataLocation, "zovengine/cookies"},
    {"History", QStandardPaths::GenericDataLocation, "zovengine/history"},
    {"SendTo", QStandardPaths::GenericDataLocation, "zovengine/sendto"},
    {"NetHood", QStandardPaths::GenericDataLocation, "zovengine/nethood"},
    {"PrintHood", QStandardPaths::GenericDataLocation, "zovengine/printhood"},
};

} // namespace

std::optional<std::string> shellFolder(std::string_view name) {
    for (const ShellFolder& folder : kShellFolders) {
        if (compareIgnoringCase(folder.name, name) != 0) continue;
        // encodeName turns the QString into the local 8-bit file-name encoding, so non-ASCII
        // folder names reach file calls intact.
        std::string path =
            QFile::encodeName(QStandardPaths::writableLocation(folder.base)).toStdString();
        // An empty writable location means Qt knows no folder for it, so the name yields nothing
        // even when it has a sub-folder.
        if (path.empty()) return std::nullopt;
        // For example, "Startup" with a config location of "/home/x/.config" gives
        // "/home/x/.config/autostart".
        if (!folder.below.empty()) path.append("/").append(folder.below);
        return path;
    }
    return std::nullopt;
}

} // namespace zov
