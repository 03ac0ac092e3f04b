// The keywords of the `window` command that act on one window, grouped by what they touch.
// The command resolves the window designation (second command word) once and hands the window
// to the keyword of the third command word, looked up in these tables in turn.
#pragma once

#include "dispatcher.h"
#include "statement.h"

#include <span>
#include <string>
#include <string_view>

namespace zov {

class Desktop;
class Engine;
class TzovEngineWin;
struct WindowSlot;

// The window a statement acts on, resolved from its designation before its keyword runs.
struct StatementWindow {
    Desktop& desktop;
    int index;
    WindowSlot& slot;
    TzovEngineWin& form;
};

// title, icon, tooltip, handle, borderstyle, bordericon, state, enabled, visible, setfocus.
std::span<const TargetEntry<StatementWindow>> windowStyleKeywords();
// monitor, left, top, width, height, border, clientwidth, clientheight, clientarea, repaint,
// pos, parent (its properties and re-parenting), getparentid.
std::span<const TargetEntry<StatementWindow>> windowGeometryKeywords();
// zorder, formstyle, stayontop, zinsertafter, setforegroundwindow, bringtofront, sendtoback.
std::span<const TargetEntry<StatementWindow>> windowZOrderKeywords();
// create, group, timer, cangoout, autoclose, movable, close.
std::span<const TargetEntry<StatementWindow>> windowBehaviourKeywords();
// shape, image and transparency: the window's outline, its picture and its see-through parts.
std::span<const TargetEntry<StatementWindow>> windowShapeKeywords();
// statusicon: the window's icon in the system tray.
std::span<const TargetEntry<StatementWindow>> windowTrayKeywords();
// appbar: the window as a bar along an edge of the screen, kept free of other windows.
std::span<const TargetEntry<StatementWindow>> windowAppBarKeywords();
CommandResult transparency(Engine& engine, Statement& statement, StatementWindow& window);

// Creates a window with the creation arguments of the statement (visible, group, movable,
// stay on top, close on Escape, close on a right click, may go out), inside `parentIndex`
// unless it is -1. The new index, or nothing when every slot is taken.
CommandResult createScriptWindow(Engine& engine, Statement& statement, int parentIndex);

// A switch argument that is off: its first character is "0" (an empty one is neither).
inline bool argumentIsZero(const Args& args, std::size_t i) {
    return !args.text(i).empty() && args.text(i)[0] == '0';
}

// "1" or empty: movable on both axes; "xonly", "yonly": movable along one; else not movable.
void applyMovableRule(WindowSlot& slot, std::string_view rule);

} // namespace zov
