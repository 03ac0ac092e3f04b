// disk.file.KEYWORD(...)     copies, moves, lists, dates, loads and saves files
// disk.folder.KEYWORD(...)   creates, removes, tests and lists folders
// disk.drive.KEYWORD(...)    drive letters of the mounted file systems and their facts
// Paths may use "\" as a separator; the keyword tables are in disk_*_keywords.cpp.
#include "disk_command.h"

#include "disk_keywords.h"
#include "engine.h"
#include "messages.h"
#include "script_error.h"

namespace zov {
namespace {

using Result = std::optional<std::string>;

Result file(Engine& engine) {
    return dispatchSubCommand(engine, diskFileKeywords(), 2);
}

Result folder(Engine& engine) {
    return dispatchSubCommand(engine, diskFolderKeywords(), 2);
}

Result drive(Engine& engine) {
    return dispatchSubCommand(engine, diskDriveKeywords(), 2);
}

// "dialogbox" is not here yet: like any other group it goes to the fallback.
constexpr CommandEntry kDiskGroups[] = {
    {"file", file},
    {"folder", folder},
    {"drive", drive},
};

} // namespace

void storeNames(Engine& engine, const std::vector<std::string>& names) {
    const int number = engine.variables.findOrCreate(engine.args.text(1));
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!engine.variables.setElement(number, static_cast<int>(i), names[i])) {
            ReportScriptError(engine, messages::kInvalidIndex);
            return;
        }
}

std::optional<std::string> diskCommand(Engine& engine) {
    return dispatchSubCommand(engine, kDiskGroups);
}

} // namespace zov
