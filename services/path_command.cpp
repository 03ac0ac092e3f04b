// path.rsc(file)          the work folder holding the package's files
// path.temp(file)         the engine's temporary folder (created when missing)
// path.app(file)          the folder of the package file
// path.startmenu(file)  path.desktop(file)  path.favorites(file)  path.programs(file)
// path.recent(file)  path.startup(file)  path.cookies(file)  path.history(file)
// path.personal(file)     the user's shell folders
// path.other(name, file)  the shell folder called name (AppData, My Music, Templates...)
// path.programfiles(file)  path.system(file)  path.windows(file)
// Every result ends with "/" before the file name; "\" in the file name becomes "/".
#include "path_command.h"

#include "dispatcher.h"
#include "engine.h"
#include "package_state.h"
#include "shell_folders.h"

#include <algorithm>
#include <filesystem>

namespace zov {
namespace {

// Every word that occurs in this text names a shell folder, as the keyword "top" names the
// (unknown) folder "top".
constexpr std::string_view kShellFolderWords =
    "desktop-favorites-programs-recent-startmenu-startup-cookies-history-personal";

// `folder` (ending with "/") followed by the file name with "/" between its folders.
std::string inFolder(std::string folder, std::string_view file) {
    const std::size_t start = folder.size();
    folder.append(file);
    std::replace(folder.begin() + static_cast<std::ptrdiff_t>(start), folder.end(), '\\', '/');
    return folder;
}

// A shell folder followed by the file; the empty text when this system has no such folder.
std::string inShellFolder(std::string_view name, std::string_view file) {
    const auto folder = shellFolder(name);
    return folder ? inFolder(*folder + "/", file) : std::string();
}

CommandResult rsc(Engine& engine, Statement& statement) {
    return inFolder(stateOf<PackageState>(engine).WorkFolder, statement.args.text(0));
}

// The folder of work folders is the engine's temporary folder; one that is not ours is not
// handed out.
CommandResult temp(Engine& engine, Statement& statement) {
    const std::string folder = stateOf<PackageState>(engine).preparedBaseFolder();
    return folder.empty() ? std::string() : inFolder(folder, statement.args.text(0));
}

CommandResult app(Engine& engine, Statement& statement) {
    std::string folder =
        std::filesystem::path(stateOf<PackageState>(engine).PackagePath).parent_path().string();
    if (!folder.empty() && !folder.ends_with('/')) folder.push_back('/');
    return inFolder(folder, statement.args.text(0));
}

CommandResult startMenu(Engine&, Statement& statement) {
    return inShellFolder("Start Menu", statement.args.text(0));
}

CommandResult other(Engine&, Statement& statement) {
    return inShellFolder(statement.args.text(0), statement.args.text(1));
}

CommandResult programFilesFolder(Engine&, Statement& statement) {
    return inFolder("/opt/", statement.args.text(0));
}

CommandResult systemFolder(Engine&, Statement& statement) {
    return inFolder("/usr/bin/", statement.args.text(0));
}

CommandResult windowsFolder(Engine&, Statement& statement) {
    return inFolder("/usr/", statement.args.text(0));
}

constexpr CommandEntry kPathKeywords[] = {
    {"rsc", rsc},
    {"temp", temp},
    {"app", app},
    {"startmenu", startMenu},
    {"other", other},
    {"programfiles", programFilesFolder},
    {"system", systemFolder},
    {"windows", windowsFolder},
};

} // namespace

CommandResult pathCommand(Engine& engine, Statement& statement) {
    // The keywords of the table come first ("startmenu" is also a shell-folder word); the
    // shell-folder words need not be whole words.
    const std::string& word = statement.words[1];
    const bool keyword = std::ranges::any_of(
        kPathKeywords, [&](const CommandEntry& entry) { return entry.keyword == word; });
    if (!keyword && !word.empty() && kShellFolderWords.find(word) != std::string_view::npos)
        return inShellFolder(word, statement.args.text(0));
    return dispatchSubCommand(engine, statement, kPathKeywords);
}

} // namespace zov
