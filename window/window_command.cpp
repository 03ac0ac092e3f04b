// window.count()                 window.create(visible, group, movable, ontop, escape, right, out)
// window.eventauthor()           window.cancelclose(on)
// window.group.getlist(name)     window.group.count(name)
// window.exists(designation)     window.frompoint(x, y)
// window.DESIGNATION.KEYWORD(...)   a designation is "main" or an index from 0 to 254 of a window
//                                   that exists; the keyword tables are in window_*_keywords.cpp
#include "window_command.h"

#include "desktop.h"
#include "engine.h"
#include "eval_int.h"
#include "function_call.h"
#include "host_form.h"
#include "window_keywords.h"

#include <QApplication>

namespace zov {
namespace {

// Runs the keyword in the third command word on the window the second one designates.
CommandResult onDesignatedWindow(Engine& engine, Statement& statement) {
    Desktop& desktop = desktopOf(engine);
    const int index = desktop.resolveWindow(statement.words[1]);
    if (index < 0) return Fallback(engine, statement);
    WindowSlot& slot = desktop.table[static_cast<std::size_t>(index)];
    StatementWindow window{desktop, index, slot, *slot.form};
    return dispatchOnTarget(engine, statement, window,
                            {windowStyleKeywords(), windowGeometryKeywords(),
                             windowZOrderKeywords(), windowBehaviourKeywords(),
                             windowShapeKeywords(), windowTrayKeywords(), windowAppBarKeywords()});
}

CommandResult count(Engine& engine, Statement&) {
    const Desktop& desktop = desktopOf(engine);
    int windows = 0;
    for (int index = 0; index < kWindowSlots; ++index)
        windows += desktop.inUse(index) ? 1 : 0;
    return IntToText(windows);
}

CommandResult create(Engine& engine, Statement& statement) {
    return createScriptWindow(engine, statement, -1);
}

CommandResult eventAuthor(Engine& engine, Statement&) {
    const int author = engine.run.currentWindow;
    if (author == -1) return std::nullopt;
    return IntToText(author);
}

CommandResult cancelClose(Engine& engine, Statement& statement) {
    desktopOf(engine).cancelClose = statement.args.flag(0);
    return std::nullopt;
}

// The indices below the window count whose group name is A0; for an empty A0, those without
// one, free slots included.
std::vector<int> groupMembers(Engine& engine, Statement& statement) {
    const Desktop& desktop = desktopOf(engine);
    const std::string& name = statement.args.text(0);
    std::vector<int> members;
    for (int index = 0; index < desktop.windowCount; ++index) {
        const auto& group = desktop.table[static_cast<std::size_t>(index)].groupName;
        if (name.empty() ? !group : group == name) members.push_back(index);
    }
    return members;
}

CommandResult groupList(Engine& engine, Statement& statement) {
    std::string list;
    for (const int index : groupMembers(engine, statement)) {
        if (!list.empty()) list += "^^";
        list += IntToText(index);
    }
    return list;
}

CommandResult groupCount(Engine& engine, Statement& statement) {
    return IntToText(static_cast<int>(groupMembers(engine, statement).size()));
}

constexpr CommandEntry kGroupKeywords[] = {{"getlist", groupList}, {"count", groupCount}};

CommandResult exists(Engine& engine, Statement& statement) {
    return BoolToText(desktopOf(engine).resolveWindow(statement.args.text(0)) >= 0);
}

// The window of the table at a screen point, as the window system sees it: a window of another
// program above ours, or a control inside ours, is none of them.
CommandResult fromPoint(Engine& engine, Statement& statement) {
    const Desktop& desktop = desktopOf(engine);
    const QPoint point(statement.args.integer(0, 0), statement.args.integer(1, 0));
    const auto* form = qobject_cast<const TzovEngineWin*>(QApplication::widgetAt(point));
    if (!form || !desktop.inUse(form->windowIndex()) ||
        desktop.table[static_cast<std::size_t>(form->windowIndex())].form != form)
        return std::nullopt;
    return IntToText(form->windowIndex());
}

constexpr CommandEntry kTableKeywords[] = {
    {"count", count},
    {"create", create},
    {"eventauthor", eventAuthor},
    {"cancelclose", cancelClose},
    {"group", nullptr, kGroupKeywords},
    {"exists", exists},
    {"frompoint", fromPoint},
};

} // namespace

CommandResult createScriptWindow(Engine& engine, Statement& statement, int parentIndex) {
    Desktop& desktop = desktopOf(engine);
    const Args& args = statement.args;
    const int index = desktop.createWindow(parentIndex);
    if (index < 0) return std::nullopt;
    WindowSlot& slot = desktop.table[static_cast<std::size_t>(index)];
    if (!argumentIsZero(args, 3) && slot.parentIndex < 0) { // applied as the window shows
        slot.formStyle = 3;
        slot.stayOnTop = true;
    }
    if (!argumentIsZero(args, 0)) slot.form->show();
    slot.groupName.reset();
    if (!args.text(1).empty()) slot.groupName = args.text(1);
    applyMovableRule(slot, args.text(2));
    slot.closeOnEscape = !argumentIsZero(args, 4);
    slot.closeOnRightClick = !argumentIsZero(args, 5);
    slot.canGoOut = args.flag(6);
    return IntToText(index);
}

void applyMovableRule(WindowSlot& slot, std::string_view rule) {
    slot.movable = rule.empty() || rule[0] == '1' || rule == "xonly" || rule == "yonly";
    slot.moveAxis = rule == "xonly" ? 1 : rule == "yonly" ? 2 : 0;
}

CommandResult windowCommand(Engine& engine, Statement& statement) {
    if (const auto* entry = findKeyword(kTableKeywords, statement.words[1]))
        return runKeyword(engine, statement, *entry, 1);
    return onDesignatedWindow(engine, statement);
}

} // namespace zov
