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

using Result = std::optional<std::string>;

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
template <RectSide side> Result monitorValue(Engine& engine) {
    const QScreen* screen = statementWindow(engine).form.screen();
    return IntToText(((screen ? screen : QGuiApplication::primaryScreen())->geometry().*side)());
}
Result monitorIndex(Engine& engine) {
    const QScreen* screen = statementWindow(engine).form.screen();
    return IntToText(std::max(static_cast<int>(QGuiApplication::screens().indexOf(screen)), 0));
}
constexpr CommandEntry kMonitorKeywords[] = {
    {"left", monitorValue<&QRect::left>},
    {"top", monitorValue<&QRect::top>},
    {"width", monitorValue<&QRect::width>},
    {"height", monitorValue<&QRect::height>},
    {"index", monitorIndex},
};
Result monitor(Engine& engine) {
    return dispatchSubCommand(engine, kMonitorKeywords, 3);
}

// left and top set the engine's position; the idle pass moves the window there.
Result left(Engine& engine) {
    const StatementWindow window = statementWindow(engine);
    if (engine.args.text(0).empty()) return IntToText(outerRect(window).x());
    window.slot.posX = static_cast<float>(engine.args.integer(0, 0)) * 100;
    return std::nullopt;
}

Result top(Engine& engine) {
    const StatementWindow window = statementWindow(engine);
    if (engine.args.text(0).empty()) return IntToText(outerRect(window).y());
    window.slot.posY = static_cast<float>(engine.args.integer(0, 0)) * 100;
    return std::nullopt;
}

Result width(Engine& engine) {
    const StatementWindow window = statementWindow(engine);
    const QSize outer = outerRect(window).size();
    if (engine.args.text(0).empty()) return IntToText(outer.width());
    const int frame = outer.width() - window.form.width();
    resizeClient(window.desktop, window.index,
                 QSize(engine.args.integer(0, 50) - frame, window.form.height()));
    return std::nullopt;
}

Result height(Engine& engine) {
    const StatementWindow window = statementWindow(engine);
    const QSize outer = outerRect(window).size();
    if (engine.args.text(0).empty()) return IntToText(outer.height());
    const int frame = outer.height() - window.form.height();
    resizeClient(window.desktop, window.index,
                 QSize(window.form.width(), engine.args.integer(0, 50) - frame));
    return std::nullopt;
}

template <MarginSide side> Result borderValue(Engine& engine) {
    const StatementWindow window = statementWindow(engine);
    return IntToText((frameMargins(window.desktop, window.index).*side)());
}
constexpr CommandEntry kBorderKeywords[] = {
    {"left", borderValue<&QMargins::left>},
    {"top", borderValue<&QMargins::top>},
    {"right", borderValue<&QMargins::right>},
    {"bottom", borderValue<&QMargins::bottom>},
};
Result border(Engine& engine) {
    for (const auto& entry : kBorderKeywords)
        if (entry.keyword == engine.headWords[3]) return entry.handler(engine);
    return std::nullopt; // another side reads nothing
}

// Client sizes change only in the normal state: a minimized or maximized window keeps its size.
Result clientWidth(Engine& engine) {
    const StatementWindow window = statementWindow(engine);
    if (engine.args.text(0).empty()) return IntToText(window.form.width());
    if (inNormalState(window.form))
        resizeClient(window.desktop, window.index,
                     QSize(engine.args.integer(0, 50), window.form.height()));
    return std::nullopt;
}

Result clientHeight(Engine& engine) {
    const StatementWindow window = statementWindow(engine);
    if (engine.args.text(0).empty()) return IntToText(window.form.height());
    if (inNormalState(window.form))
        resizeClient(window.desktop, window.index,
                     QSize(window.form.width(), engine.args.integer(0, 50)));
    return std::nullopt;
}

Result clientArea(Engine& engine) {
    const StatementWindow window = statementWindow(engine);
    if (inNormalState(window.form))
        resizeClient(window.desktop, window.index,
                     QSize(engine.args.integer(0, 50), engine.args.integer(1, 50)));
    return std::nullopt;
}

Result repaint(Engine& engine) {
    statementWindow(engine).form.repaint();
    return std::nullopt;
}

// The rectangle of A0..A3, each defaulting to the window's own.
QRect requestedRect(Engine& engine, const QRect& current) {
    const Args& args = engine.args;
    return {args.integer(0, current.left()), args.integer(1, current.top()),
            args.integer(2, current.width()), args.integer(3, current.height())};
}

void setEnginePosition(WindowSlot& slot, QPoint point) {
    slot.posX = static_cast<float>(point.x()) * 100;
    slot.posY = static_cast<float>(point.y()) * 100;
}

// A new size is applied at once; a new position alone waits for the idle pass.
Result posSet(Engine& engine) {
    const StatementWindow window = statementWindow(engine);
    const QRect current = outerRect(window);
    const QRect wanted = requestedRect(engine, current);
    setEnginePosition(window.slot, wanted.topLeft());
    if (wanted.size() != current.size()) setOuterGeometry(window.desktop, window.index, wanted);
    return std::nullopt;
}

Result posNow(Engine& engine) {
    const StatementWindow window = statementWindow(engine);
    const QRect wanted = requestedRect(engine, outerRect(window));
    setEnginePosition(window.slot, wanted.topLeft());
    window.slot.grabX = engine.args.integer(4, window.slot.grabX);
    window.slot.grabY = engine.args.integer(5, window.slot.grabY);
    setOuterGeometry(window.desktop, window.index, wanted);
    return std::nullopt;
}

Result posRelative(Engine& engine) {
    const StatementWindow window = statementWindow(engine);
    setEnginePosition(window.slot, outerRect(window).topLeft() + QPoint(engine.args.integer(0, 0),
                                                                        engine.args.integer(1, 0)));
    return std::nullopt;
}

// Positions are stored under A0, or under the window index when A0 is empty.
std::string positionName(Engine& engine) {
    const std::string& name = engine.args.text(0);
    return name.empty() ? IntToText(statementWindow(engine).index) : name;
}

Result posSave(Engine& engine) {
    const StatementWindow window = statementWindow(engine);
    const QRect rect = outerRect(window);
    if (rect.width() > 0 && rect.height() > 0)
        window.desktop.positionStore->save(positionName(engine), rect);
    return std::nullopt;
}

Result posLoad(Engine& engine) {
    const StatementWindow window = statementWindow(engine);
    const auto rect = window.desktop.positionStore->load(positionName(engine));
    if (!rect || rect->width() == 0 || rect->height() == 0) return "0";
    setOuterGeometry(window.desktop, window.index, *rect);
    setEnginePosition(window.slot, rect->topLeft());
    return "1";
}

constexpr CommandEntry kPosKeywords[] = {
    {"", posSet}, {"now", posNow}, {"rel", posRelative}, {"save", posSave}, {"load", posLoad},
};
Result pos(Engine& engine) {
    return dispatchSubCommand(engine, kPosKeywords, 3);
}

// The parent's outer rectangle; nothing for a top-level window.
template <RectSide side> Result parentValue(Engine& engine) {
    const StatementWindow window = statementWindow(engine);
    const auto* parent = qobject_cast<const TzovEngineWin*>(window.form.parentWidget());
    if (!parent) return std::nullopt;
    return IntToText((outerRect(window.desktop, parent->windowIndex()).*side)());
}

// Moves the window into the designated one, or out to the desktop when A0 designates none. A
// window is never put inside itself or inside a window that is inside it.
Result reparent(Engine& engine) {
    const StatementWindow window = statementWindow(engine);
    const int parent = window.desktop.resolveWindow(engine.args.text(0));
    if (parent != window.index) reparentWindow(window.desktop, window.index, parent);
    return std::nullopt;
}

constexpr CommandEntry kParentKeywords[] = {
    {"", reparent},
    {"left", parentValue<&QRect::left>},
    {"top", parentValue<&QRect::top>},
    {"width", parentValue<&QRect::width>},
    {"height", parentValue<&QRect::height>},
};
Result parent(Engine& engine) {
    return dispatchSubCommand(engine, kParentKeywords, 3);
}

Result getParentId(Engine& engine) {
    const int parentIndex = statementWindow(engine).slot.parentIndex;
    if (parentIndex == -1) return std::nullopt;
    return IntToText(parentIndex);
}

constexpr CommandEntry kGeometryKeywords[] = {
    {"monitor", monitor},
    {"left", left},
    {"top", top},
    {"width", width},
    {"height", height},
    {"border", border},
    {"clientwidth", clientWidth},
    {"clientheight", clientHeight},
    {"clientarea", clientArea},
    {"repaint", repaint},
    {"pos", pos},
    {"parent", parent},
    {"getparentid", getParentId},
};

} // namespace

std::span<const CommandEntry> windowGeometryKeywords() {
    return kGeometryKeywords;
}

} // namespace zov
