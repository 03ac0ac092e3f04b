/*
 * Joins the language and authoring tables with the desktop keyword groups into one table, built on
 * the first call and kept for the rest of the run.
 */
#include "command_table.h"

#include "app_command.h"
#include "authoring_command.h"
#include "disk_command.h"
#include "draw_command.h"
#include "path_command.h"
#include "reg_command.h"
#include "system_command.h"
#include "time_command.h"
#include "window_command.h"

#include <vector>

namespace zov {

std::span<const CommandEntry> desktopCommands() {
    // Keywords are distinct, so joining the tables keeps every statement's handler.
    static const std::vector<CommandEntry> table = [] {
        std::vector<CommandEntry> all;
        for (const auto part : {languageCommands(), authoringCommands()})
            all.insert(all.end(), part.begin(), part.end());
        all.push_back({"window", windowCommand});
        all.push_back({"system", systemCommand});
        all.push_back({"disk", diskCommand});
        all.push_back({"reg", regCommand});
        all.push_back({"time", timeCommand});
        all.push_back({"path", pathCommand});
        all.push_back({"draw", drawCommand});
        all.push_back({"app", appCommand});
        return all;
    }();
    // The span views the function-local static, so callers may keep it; C++ builds that static
    // once, even when first calls race.
    return table;
}

} // namespace zov
