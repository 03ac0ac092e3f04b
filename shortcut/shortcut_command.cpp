// shortcut.create(file, target, description, icon, arguments)
//     writes a desktop launcher to `file` that starts `target` with the arguments (a command
//     line: blanks separate words, double quotes group them): a package through
//     this engine, a program directly, any other file or folder with the desktop's own choice.
//     The launcher's name is the file's name; ".lnk" becomes ".desktop", and ".desktop" is
//     added to any other name. Gives nothing, written or not.
#include "shortcut_command.h"

#include "desktop_launcher.h"
#include "dispatcher.h"
#include "picture_file.h"
#include "qt_text.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QString>

namespace zov {
namespace {

constexpr std::string_view kLauncherExtension = ".desktop";

std::string localPath(const QString& path) {
    return path.toLocal8Bit().toStdString();
}

// A launcher is started from anywhere: the files it names must not depend on this engine's
// current folder.
std::string absolutePath(const std::string& path) {
    return localPath(QFileInfo(qtText(path)).absoluteFilePath());
}

std::string launcherPath(std::string path) {
    if (lowerExtension(path) == ".lnk") path.resize(path.size() - 4);
    if (!path.ends_with(kLauncherExtension)) path += kLauncherExtension;
    return path;
}

// The program line that opens the target as a double click on it would.
std::vector<std::string> commandFor(const std::string& target, const std::string& arguments) {
    std::vector<std::string> command;
    const QFileInfo file(qtText(target));
    if (lowerExtension(target) == ".zov")
        command = {localPath(QCoreApplication::applicationFilePath()), target};
    else if (file.isFile() && file.isExecutable())
        command = {target};
    else
        return {"xdg-open", target};
    for (const QString& word : QProcess::splitCommand(qtText(arguments)))
        command.push_back(localPath(word));
    return command;
}

CommandResult create(Engine&, Statement& statement) {
    const Args& args = statement.args;
    if (args.text(0).empty() || args.text(1).empty()) return std::nullopt;
    const std::string path = launcherPath(scriptPath(args.text(0)));
    // Addresses ("https://...") stay as they are.
    std::string target = scriptPath(args.text(1));
    const bool address = target.find("://") != std::string::npos;
    if (!address) target = absolutePath(target);
    DesktopLauncher launcher;
    launcher.name = localPath(QFileInfo(qtText(path)).completeBaseName());
    launcher.comment = args.text(2);
    launcher.exec = commandFor(target, args.text(4));
    if (!args.text(3).empty()) launcher.icon = absolutePath(scriptPath(args.text(3)));
    if (!address) launcher.workingFolder = localPath(QFileInfo(qtText(target)).absolutePath());
    writeLauncher(path, launcherText(launcher));
    return std::nullopt;
}

constexpr CommandEntry kShortcutKeywords[] = {{"create", create}};

} // namespace

CommandResult shortcutCommand(Engine& engine, Statement& statement) {
    return dispatchSubCommand(engine, statement, kShortcutKeywords);
}

} // namespace zov
