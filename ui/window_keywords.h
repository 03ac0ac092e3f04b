// The keywords of the `window` command that act on one window, grouped by what they touch.
// The command reads the window designation (second command word), makes that window the
// statement's window, and looks the third command word up in these tables in turn.
#pragma once

#include "dispatcher.h"
#include "statement.h"

#include <QString>
#include <span>
#include <string>
#include <string_view>

namespace zov {

class Desktop;
class Engine;
class TzovEngineWin;
struct WindowSlot;

// The window the statement acts on; it holds a window while its keyword runs.
struct StatementWindow {
    Desktop& desktop;
    int index;
    WindowSlot& slot;
    TzovEngineWin& form;
};
StatementWindow statementWindow(Engine& engine);

// title, icon, tooltip, handle, borderstyle, bordericon, state, enabled, visible, setfocus.
std::span<const CommandEntry> windowStyleKeywords();
// monitor, left, top, width, height, border, clientwidth, clientheight, clientarea, repaint,
// pos, parent (its properties and re-parenting), getparentid.
std::span<const CommandEntry> windowGeometryKeywords();
// zorder, formstyle, stayontop, zinsertafter, setforegroundwindow, bringtofront, sendtoback.
std::span<const CommandEntry> windowZOrderKeywords();
// create, group, timer, cangoout, autoclose, movable, close.
std::span<const CommandEntry> windowBehaviourKeywords();

// Creates a window with the creation arguments of the statement (visible, group, movable,
// stay on top, close on Escape, close on a right click, may go out), inside `parentIndex`
// unless it is -1. The new index, or nothing when every slot is taken.
std::optional<std::string> createScriptWindow(Engine& engine, int parentIndex);

// A switch argument that is off: its first character is "0" (an empty one is neither).
inline bool argumentIsZero(const Args& args, std::size_t i) {
    return !args.text(i).empty() && args.text(i)[0] == '0';
}

// "1" or empty: movable on both axes; "xonly", "yonly": movable along one; else not movable.
void applyMovableRule(WindowSlot& slot, std::string_view rule);

// Script text (bytes in the locale's encoding) as a Qt string and back.
QString qtText(std::string_view text);

} // namespace zov
