// disk.folder.create(folder)   disk.folder.remove(folder)   disk.folder.exists(pattern)
// disk.folder.list(pattern, variable)   disk.folder.setassystem(folder)
#include "disk_keywords.h"
#include "disk_paths.h"
#include "engine.h"
#include "eval_int.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace zov {
namespace {

std::string folderArg(const Statement& statement) {
    return diskPath(statement.args.text(0));
}

bool isFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Creates the folder with any missing parents; a folder that is already there counts as made.
CommandResult create(Engine&, Statement& statement) {
    const std::string path = folderArg(statement);
    if (path.empty()) return "0";
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return BoolToText(isFolder(path));
}

// Only an empty folder is removed. A folder may be any process's current directory on Linux, so
// the current directory need not move away first.
CommandResult remove(Engine&, Statement& statement) {
    return BoolToText(::rmdir(folderArg(statement).c_str()) == 0);
}

// A trailing separator is ignored; wildcards may stand in the last component.
CommandResult exists(Engine&, Statement& statement) {
    std::string path = folderArg(statement);
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (path.empty()) return "0";
    const std::size_t slash = path.rfind('/');
    const std::string_view last =
        slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash);
    if (!hasWildcard(last)) return BoolToText(isFolder(path));
    return BoolToText(!matchingEntries(path, EntryKind::Folders).empty());
}

CommandResult list(Engine& engine, Statement& statement) {
    // With no match, element 0 is emptied.
    const auto names = matchingEntries(folderArg(statement), EntryKind::Folders);
    storeNames(engine, statement, names.empty() ? std::vector<std::string>{""} : names);
    return std::nullopt;
}

// Linux file systems have no system attribute, and a folder cannot be hidden without renaming
// it, which would break the script's own path to it. The keyword is accepted and changes nothing.
CommandResult setAsSystem(Engine&, Statement&) {
    return std::nullopt;
}

constexpr CommandEntry kFolderKeywords[] = {
    {"create", create}, {"remove", remove},           {"exists", exists},
    {"list", list},     {"setassystem", setAsSystem},
};

} // namespace

std::span<const CommandEntry> diskFolderKeywords() {
    return kFolderKeywords;
}

} // namespace zov
