// window.N.monitor.left()  .top()  .width()  .height()  .index()    the monitor holding the window
// window.N.left(x)  .top(y)  .width(w)  .height(h)     without an argument they read the value
// window.N.border.left()  .top()  .right()  .bottom()   the frame's thickness
// window.N.clientwidth(w)  .clientheight(h)  .clientarea(w, h)   .repaint()
// window.N.pos(x, y, w, h)   .pos.now(x, y, w, h, grabx, graby)   .pos.rel(dx, dy)
// window.N.pos.save(name)   .pos.load(name)
// window.N.parent(designation)   .parent.left()  .top()  .width()  .height()   .getparentid()
#include "desktop.h"
#include "engine.h"
#include "eval_int.h"
#include "function_call.h"
#include "host_form.h"
#include "window_flags.h"
#include "window_keywords.h"

#include <QGuiApplication>
#include <QScreen>

namespace zov {
namespace {

QRect outerRect(const StatementWindow& window) {
    return outerRect(window.desktop, window.index);
}

bool inNormalState(const TzovEngineWin& form) {
    return !(form.windowState() &
             (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

using RectSide = int (QRect::*)() const noexcept;
using MarginSide = int (QMargins::*)() const noexcept;

// Monitor properties; a window not on any screen reads those of the primary one.
template <RectSide side> CommandResult monitorValue(Engine&, Statement&, StatementWindow& window) {
    const QScreen* screen = window.form.screen();
    return IntToText(((screen ? screen : QGuiApplication::primaryScreen())->geometry().*side)());
}
CommandResult monitorIndex(Engine&, Statement&, StatementWindow& window) {
    const QScreen* screen = window.form.screen();
    return IntToText(std::max(static_cast<int>(QGuiApplication::screens().indexOf(screen)), 0));
}
constexpr TargetEntry<StatementWindow> kMonitorKeywords[] = {
    {"left", monitorValue<&QRect::left>},
    {"top", monitorValue<&QRect::top>},
    {"width", monitorValue<&QRect::width>},
    {"height", monitorValue<&QRect::height>},
    {"index", monitorIndex},
};
// left and top set the engine's position; the idle pass moves the window there.
CommandResult left(Engine&, Statement& statement, StatementWindow& window) {
    if (statement.args.text(0).empty()) return IntToText(outerRect(window).x());
    window.slot.posX = static_cast<float>(statement.args.integer(0, 0)) * 100;
    return std::nullopt;
}

CommandResult top(Engine&, Statement& statement, StatementWindow& window) {
    if (statement.args.text(0).empty()) return IntToText(outerRect(window).y());
    window.slot.posY = static_cast<float>(statement.args.integer(0, 0)) * 100;
    return std::nullopt;
}

CommandResult width(Engine&, Statement& statement, StatementWindow& window) {
    const QSize outer = outerRect(window).size();
    if (statement.args.text(0).empty()) return IntToText(outer.width());
    const int frame = outer.width() - window.form.width();
    resizeClient(window.desktop, window.index,
                 QSize(statement.args.integer(0, 50) - frame, window.form.height()));
    return std::nullopt;
}

CommandResult height(Engine&, Statement& statement, StatementWindow& window) {
    const QSize outer = outerRect(window).size();
    if (statement.args.text(0).empty()) return IntToText(outer.height());
    const int frame = outer.height() - window.form.height();
    resizeClient(window.desktop, window.index,
                 QSize(window.form.width(), statement.args.integer(0, 50) - frame));
    return std::nullopt;
}

template <MarginSide side> CommandResult borderValue(Engine&, Statement&, StatementWindow& window) {
    return IntToText((frameMargins(window.desktop, window.index).*side)());
}
constexpr TargetEntry<StatementWindow> kBorderKeywords[] = {
    {"left", borderValue<&QMargins::left>},
    {"top", borderValue<&QMargins::top>},
    {"right", borderValue<&QMargins::right>},
    {"bottom", borderValue<&QMargins::bottom>},
};
CommandResult border(Engine& engine, Statement& statement, StatementWindow& window) {
    for (const auto& entry : kBorderKeywords)
        if (entry.keyword == statement.words[3]) return entry.handler(engine, statement, window);
    return std::nullopt; // another side reads nothing
}

// Client sizes change only in the normal state: a minimized or maximized window keeps its size.
CommandResult clientWidth(Engine&, Statement& statement, StatementWindow& window) {
    if (statement.args.text(0).empty()) return IntToText(window.form.width());
    if (inNormalState(window.form))
        resizeClient(window.desktop, window.index,
                     QSize(statement.args.integer(0, 50), window.form.height()));
    return std::nullopt;
}

CommandResult clientHeight(Engine&, Statement& statement, StatementWindow& window) {
    if (statement.args.text(0).empty()) return IntToText(window.form.height());
    if (inNormalState(window.form))
        resizeClient(window.desktop, window.index,
                     QSize(window.form.width(), statement.args.integer(0, 50)));
    return std::nullopt;
}

CommandResult clientArea(Engine&, Statement& statement, StatementWindow& window) {
    if (inNormalState(window.form))
        resizeClient(window.desktop, window.index,
                     QSize(statement.args.integer(0, 50), statement.args.integer(1, 50)));
    return std::nullopt;
}

CommandResult repaint(Engine&, Statement&, StatementWindow& window) {
    window.form.repaint();
    return std::nullopt;
}

// The rectangle of A0..A3, each defaulting to the window's own.
QRect requestedRect(const Statement& statement, const QRect& current) {
    const Args& args = statement.args;
    return {args.integer(0, current.left()), args.integer(1, current.top()),
            args.integer(2, current.width()), args.integer(3, current.height())};
}

void setEnginePosition(WindowSlot& slot, QPoint point) {
    slot.posX = static_cast<float>(point.x()) * 100;
    slot.posY = static_cast<float>(point.y()) * 100;
}

// A new size is applied at once; a new position alone waits for the idle pass.
CommandResult posSet(Engine&, Statement& statement, StatementWindow& window) {
    const QRect current = outerRect(window);
    const QRect wanted = requestedRect(statement, current);
    setEnginePosition(window.slot, wanted.topLeft());
    if (wanted.size() != current.size()) setOuterGeometry(window.desktop, window.index, wanted);
    return std::nullopt;
}

CommandResult posNow(Engine&, Statement& statement, StatementWindow& window) {
    const QRect wanted = requestedRect(statement, outerRect(window));
    setEnginePosition(window.slot, wanted.topLeft());
    window.slot.grabX = statement.args.integer(4, window.slot.grabX);
    window.slot.grabY = statement.args.integer(5, window.slot.grabY);
    setOuterGeometry(window.desktop, window.index, wanted);
    return std::nullopt;
}

CommandResult posRelative(Engine&, Statement& statement, StatementWindow& window) {
    setEnginePosition(window.slot,
                      outerRect(window).topLeft() +
                          QPoint(statement.args.integer(0, 0), statement.args.integer(1, 0)));
    return std::nullopt;
}

// Positions are stored under A0, or under the window index when A0 is empty.
std::string positionName(const Statement& statement, StatementWindow& window) {
    const std::string& name = statement.args.text(0);
    return name.empty() ? IntToText(window.index) : name;
}

CommandResult posSave(Engine&, Statement& statement, StatementWindow& window) {
    const QRect rect = outerRect(window);
    if (rect.width() > 0 && rect.height() > 0)
        window.desktop.positionStore->save(positionName(statement, window), rect);
    return std::nullopt;
}

CommandResult posLoad(Engine&, Statement& statement, StatementWindow& window) {
    const auto rect = window.desktop.positionStore->load(positionName(statement, window));
    if (!rect || rect->width() == 0 || rect->height() == 0) return "0";
    setOuterGeometry(window.desktop, window.index, *rect);
    setEnginePosition(window.slot, rect->topLeft());
    return "1";
}

constexpr TargetEntry<StatementWindow> kPosKeywords[] = {
    {"", posSet}, {"now", posNow}, {"rel", posRelative}, {"save", posSave}, {"load", posLoad},
};
// The parent's outer rectangle; nothing for a top-level window.
template <RectSide side> CommandResult parentValue(Engine&, Statement&, StatementWindow& window) {
    const auto* parent = qobject_cast<const TzovEngineWin*>(window.form.parentWidget());
    if (!parent) return std::nullopt;
    return IntToText((outerRect(window.desktop, parent->windowIndex()).*side)());
}

// Moves the window into the designated one, or out to the desktop when A0 designates none. A
// window is never put inside itself or inside a window that is inside it.
CommandResult reparent(Engine&, Statement& statement, StatementWindow& window) {
    const int parent = window.desktop.resolveWindow(statement.args.text(0));
    if (parent != window.index) reparentWindow(window.desktop, window.index, parent);
    return std::nullopt;
}

constexpr TargetEntry<StatementWindow> kParentKeywords[] = {
    {"", reparent},
    {"left", parentValue<&QRect::left>},
    {"top", parentValue<&QRect::top>},
    {"width", parentValue<&QRect::width>},
    {"height", parentValue<&QRect::height>},
};
CommandResult getParentId(Engine&, Statement&, StatementWindow& window) {
    const int parentIndex = window.slot.parentIndex;
    if (parentIndex == -1) return std::nullopt;
    return IntToText(parentIndex);
}

constexpr TargetEntry<StatementWindow> kGeometryKeywords[] = {
    {"monitor", nullptr, kMonitorKeywords},
    {"left", left},
    {"top", top},
    {"width", width},
    {"height", height},
    {"border", border},
    {"clientwidth", clientWidth},
    {"clientheight", clientHeight},
    {"clientarea", clientArea},
    {"repaint", repaint},
    {"pos", nullptr, kPosKeywords},
    {"parent", nullptr, kParentKeywords},
    {"getparentid", getParentId},
};

} // namespace

std::span<const TargetEntry<StatementWindow>> windowGeometryKeywords() {
    return kGeometryKeywords;
}

} // namespace zov
