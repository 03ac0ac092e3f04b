// The keywords of the `menu` command that put a menu on the screen, beside the ones in the
// command file that build menus.
#pragma once

#include "command.h"

namespace zov {

// popup.show(window, menu, x, y, horizontal, vertical, animation)
CommandResult showPopup(Engine& engine, Statement& statement);
// set(window, menu): the menu bar of the window
CommandResult setMenuBar(Engine& engine, Statement& statement);
// redraw(menu): every window bar that shows the menu takes its items again
CommandResult redrawMenuBars(Engine& engine, Statement& statement);

} // namespace zov
