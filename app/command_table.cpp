#include "command_table.h"

#include "anim_command.h"
#include "app_command.h"
#include "authoring_command.h"
#include "disk_command.h"
#include "draw_command.h"
#include "extern_command.h"
#include "keyboard_command.h"
#include "menu_command.h"
#include "mouse_command.h"
#include "path_command.h"
#include "reg_command.h"
#include "screen_command.h"
#include "shortcut_command.h"
#include "system_command.h"
#include "time_command.h"
#include "window_command.h"

#include <vector>

namespace zov {
namespace {

// The command of each command area, one line each. A new area adds its line here.
// clang-format off
constexpr CommandEntry kAreaCommands[] = {
    {"zov", zovCommand},
    {"window", windowCommand},
    {"system", systemCommand},
    {"disk", diskCommand},
    {"reg", regCommand},
    {"time", timeCommand},
    {"path", pathCommand},
    {"draw", drawCommand},
    {"app", appCommand},
    {"anim", animCommand},
    {"screen", screenCommand},
    {"mouse", mouseCommand},
    {"keyboard", keyboardCommand},
    {"extern", externCommand},
    {"menu", menuCommand},
    {"shortcut", shortcutCommand},
};
// clang-format on

} // namespace

std::span<const CommandEntry> desktopCommands() {
    // The language's own commands first, then the areas'. Keywords are distinct, so joining the
    // tables keeps every statement's handler.
    static const std::vector<CommandEntry> table = [] {
        std::vector<CommandEntry> all(languageCommands().begin(), languageCommands().end());
        all.insert(all.end(), std::begin(kAreaCommands), std::end(kAreaCommands));
        return all;
    }();
    return table;
}

} // namespace zov
