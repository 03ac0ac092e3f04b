// disk.file.KEYWORD(...)     copies, moves, lists, dates, loads and saves files
// disk.folder.KEYWORD(...)   creates, removes, tests and lists folders
// disk.drive.KEYWORD(...)    drive letters of the mounted file systems and their facts
// disk.dialogbox.KEYWORD(...) the folder, open and save dialogs
// Paths may use "\" as a separator; the keyword tables are in disk_*_keywords.cpp.
#include "disk_command.h"

#include "disk_keywords.h"
#include "engine.h"
#include "messages.h"
#include "script_error.h"

namespace zov {
namespace {

CommandResult file(Engine& engine, Statement& statement) {
    return dispatchSubCommand(engine, statement, diskFileKeywords(), 2);
}

CommandResult folder(Engine& engine, Statement& statement) {
    return dispatchSubCommand(engine, statement, diskFolderKeywords(), 2);
}

CommandResult drive(Engine& engine, Statement& statement) {
    return dispatchSubCommand(engine, statement, diskDriveKeywords(), 2);
}

CommandResult dialogBox(Engine& engine, Statement& statement) {
    return dispatchSubCommand(engine, statement, diskDialogKeywords(), 2);
}

constexpr CommandEntry kDiskGroups[] = {
    {"file", file},
    {"folder", folder},
    {"drive", drive},
    {"dialogbox", dialogBox},
};

} // namespace

void storeNames(Engine& engine, Statement& statement, const std::vector<std::string>& names) {
    const int number = engine.variables.findOrCreate(statement.args.text(1));
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!engine.variables.setElement(number, static_cast<int>(i), names[i])) {
            ReportScriptError(engine, messages::kInvalidIndex);
            return;
        }
}

CommandResult diskCommand(Engine& engine, Statement& statement) {
    return dispatchSubCommand(engine, statement, kDiskGroups);
}

} // namespace zov
