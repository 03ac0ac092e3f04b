/*
 * Starts programs, opens documents and links, prints files and opens folders, answering each with
 * a StartResult that holds a result code and an OS error number. Script paths may use "\" and are
 * resolved against a work folder or the current folder. Links and files that are not executable go
 * to xdg-open and printing goes to lp. Executables go to startProgram, which checks the file
 * before starting it detached through QProcess. startResultCode turns a result into its code and
 * records the OS error in SystemState when the start failed.
 */
#include "shell_execute.h"

#include "desktop.h"
#include "engine.h"
#include "qt_text.h"
#include "system_state.h"
#include "window_keywords.h"

#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <unistd.h>

namespace zov {
namespace {

namespace fs = std::filesystem;

StartResult failure(int code, int osError) {
    return {code, osError};
}

// Scripts may write "\" between folders.
std::string localPath(std::string_view file) {
    std::string path(file);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

fs::path resolve(std::string_view file, std::string_view workFolder) {
    const fs::path path = localPath(file);
    // An absolute path ignores the work folder; normalizing folds "." and ".." without touching
    // the disk, so "/x/a/../b" becomes "/x/b".
    if (path.is_absolute()) return path.lexically_normal();
    std::error_code error;
    // When current_path or absolute fails, the base is empty and the file stays relative.
    const fs::path base =
        workFolder.empty() ? fs::current_path(error) : fs::absolute(localPath(workFolder), error);
    return (base / path).lexically_normal();
}

// Why a path that does not exist cannot be used: its folder is missing too, or only the file.
StartResult missing(const fs::path& path) {
    std::error_code error;
    // Example: a missing /home/u/notes.txt with /home/u present gives kFileNotFound; with /home/u
    // missing too it gives kPathNotFound.
    const bool folderExists = fs::is_directory(path.parent_path(), error);
    return failure(folderExists ? kFileNotFound : kPathNotFound, ENOENT);
}

// A link names its scheme first: two or more letters, digits, "+", "-" or "." before a colon,
// starting with a letter ("https:", "mailto:", "file:").
bool isLink(std::string_view file) {
    const auto colon = file.find(':');
    // A single character before the colon, as in "C:\x", is not taken as a scheme.
    if (colon == std::string_view::npos || colon < 2) return false;
    if (!std::isalpha(static_cast<unsigned char>(file[0]))) return false;
    return std::all_of(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
}

bool isExecutableFile(const fs::path& path) {
    std::error_code error;
    // access checks execute permission for the real user; a folder fails is_regular_file even when
    // it carries the x bit.
    return fs::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

// A helper program of the desktop; with none installed, no program is associated.
StartResult startHelper(const char* name, const std::string& argument,
                        std::string_view workFolder = {}) {
    const QString helper = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (helper.isEmpty()) return failure(kNoAssociation, ENOENT);
    return startProgram(helper.toStdString(), {argument}, localPath(workFolder));
}

} // namespace

int startResultCode(Engine& engine, const StartResult& start) {
    // Only failures overwrite lastOsError; a successful start leaves the earlier error in place.
    if (!start.started()) stateOf<SystemState>(engine).lastOsError = start.osError;
    return start.code;
}

StartResult startProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workFolder, const EnvironmentEntries& environment) {
    std::error_code error;
    // exists with an error code gives false when the check itself fails, so an unreadable path is
    // reported as missing.
    if (!fs::exists(program, error)) return missing(program);
    if (!isExecutableFile(program)) return failure(kAccessDenied, EACCES);
    if (!workFolder.empty() && !fs::is_directory(workFolder, error))
        return failure(kPathNotFound, ENOENT);

    QProcess process;
    process.setProgram(qtText(program));
    QStringList list;
    for (const auto& argument : arguments)
        list << qtText(argument);
    process.setArguments(list);
    if (!workFolder.empty()) process.setWorkingDirectory(qtText(workFolder));
    if (!environment.empty()) {
        // The given entries are added to this process's own environment, replacing only the names
        // they share.
        QProcessEnvironment entries = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] : environment)
            entries.insert(qtText(name), qtText(value));
        process.setProcessEnvironment(entries);
    }
    // Exists and may be run, yet the system would not start it: not a program it can load.
    if (!process.startDetached()) return failure(kBadFormat, ENOEXEC);
    return {};
}

StartResult openDocument(std::string_view file, std::string_view parameters,
                         std::string_view workFolder) {
    if (file.empty()) return failure(kFileNotFound, ENOENT);
    if (isLink(file)) return startHelper("xdg-open", std::string(file), workFolder);
    fs::path path = resolve(file, workFolder);
    std::error_code error;
    // A bare name with no folder separator that is not found relative to the work folder is looked
    // up on PATH, as a shell would.
    if (!fs::exists(path, error) && file.find_first_of("/\\") == std::string_view::npos) {
        const QString found = QStandardPaths::findExecutable(qtText(file));
        if (!found.isEmpty()) path = found.toStdString();
    }
    if (!fs::exists(path, error)) return missing(path);
    // Existing files that cannot be run, folders included, go to the desktop's associated program.
    if (!isExecutableFile(path)) return startHelper("xdg-open", path.string(), workFolder);
    std::vector<std::string> arguments;
    // Parameters are split with shell-like quoting: -x "two words" gives the arguments -x and two
    // words.
    for (const QString& argument : QProcess::splitCommand(qtText(parameters)))
        arguments.push_back(argument.toLocal8Bit().toStdString());
    return startProgram(path.string(), arguments, localPath(workFolder));
}

StartResult printDocument(std::string_view file, std::string_view workFolder) {
    const fs::path path = resolve(file, workFolder);
    std::error_code error;
    if (!fs::exists(path, error)) return missing(path);
    // Folders are refused here, so lp only ever receives regular files.
    if (!fs::is_regular_file(path, error)) return failure(kNoAssociation, EISDIR);
    return startHelper("lp", path.string(), workFolder);
}

StartResult exploreFolder(std::string_view folder) {
    const fs::path path = resolve(folder, {});
    std::error_code error;
    // A path that is a file and one that does not exist both give kPathNotFound.
    if (!fs::is_directory(path, error)) return failure(kPathNotFound, ENOENT);
    return startHelper("xdg-open", path.string());
}

} // namespace zov
