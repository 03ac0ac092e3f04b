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

using Result = std::optional<std::string>;

// Runs the keyword in the third command word on the window the second one designates.
Result onDesignatedWindow(Engine& engine) {
    Desktop& desktop = desktopOf(engine);
    const int index = desktop.resolveWindow(engine.headWords[1]);
    if (index < 0) return Fallback(engine);
    desktop.statementWindow = index;
    const std::string& keyword = engine.headWords[2];
    for (const auto table : {windowStyleKeywords(), windowGeometryKeywords(),
                             windowZOrderKeywords(), windowBehaviourKeywords()})
        for (const auto& entry : table)
            if (entry.keyword == keyword) return entry.handler(engine);
    return Fallback(engine);
}

Result count(Engine& engine) {
    const Desktop& desktop = desktopOf(engine);
    int windows = 0;
    for (int index = 0; index < kWindowSlots; ++index)
        windows += desktop.inUse(index) ? 1 : 0;
    return IntToText(windows);
}

Result create(Engine& engine) {
    return createScriptWindow(engine, -1);
}

Result eventAuthor(Engine& engine) {
    const int author = engine.run.currentWindow;
    if (author == -1) return std::nullopt;
    return IntToText(author);
}

Result cancelClose(Engine& engine) {
    desktopOf(engine).cancelClose = engine.args.flag(0);
    return std::nullopt;
}

// The indices below the window count whose group name is A0; for an empty A0, those without
// one, free slots included.
std::vector<int> groupMembers(Engine& engine) {
    const Desktop& desktop = desktopOf(engine);
    const std::string& name = engine.args.text(0);
    std::vector<int> members;
    for (int index = 0; index < desktop.windowCount; ++index) {
        const auto& group = desktop.table[static_cast<std::size_t>(index)].groupName;
        if (name.empty() ? !group : group == name) members.push_back(index);
    }
    return members;
}

Result groupList(Engine& engine) {
    std::string list;
    for (const int index : groupMembers(engine)) {
        if (!list.empty()) list += "^^";
        list += IntToText(index);
    }
    return list;
}

Result groupCount(Engine& engine) {
    return IntToText(static_cast<int>(groupMembers(engine).size()));
}

Result group(Engine& engine) {
    if (engine.headWords[2] == "getlist") return groupList(engine);
    if (engine.headWords[2] == "count") return groupCount(engine);
    return onDesignatedWindow(engine); // "group" designates no window: the fallback
}

Result exists(Engine& engine) {
    return BoolToText(desktopOf(engine).resolveWindow(engine.args.text(0)) >= 0);
}

// The window of the table at a screen point, as the window system sees it: a window of another
// program above ours, or a control inside ours, is none of them.
Result fromPoint(Engine& engine) {
    const Desktop& desktop = desktopOf(engine);
    const QPoint point(engine.args.integer(0, 0), engine.args.integer(1, 0));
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
    {"group", group},
    {"exists", exists},
    {"frompoint", fromPoint},
};

} // namespace

QString qtText(std::string_view text) {
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

StatementWindow statementWindow(Engine& engine) {
    Desktop& desktop = desktopOf(engine);
    const int index = desktop.statementWindow;
    WindowSlot& slot = desktop.table[static_cast<std::size_t>(index)];
    return {desktop, index, slot, *slot.form};
}

Result createScriptWindow(Engine& engine, int parentIndex) {
    Desktop& desktop = desktopOf(engine);
    const Args& args = engine.args;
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
    slot.trayIconShown = false;
    slot.appBarRegistered = false;
    return IntToText(index);
}

void applyMovableRule(WindowSlot& slot, std::string_view rule) {
    slot.movable = rule.empty() || rule[0] == '1' || rule == "xonly" || rule == "yonly";
    slot.moveAxis = rule == "xonly" ? 1 : rule == "yonly" ? 2 : 0;
}

std::optional<std::string> windowCommand(Engine& engine) {
    for (const auto& entry : kTableKeywords)
        if (entry.keyword == engine.headWords[1]) return entry.handler(engine);
    return onDesignatedWindow(engine);
}

} // namespace zov
