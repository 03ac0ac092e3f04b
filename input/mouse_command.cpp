// mouse.x()   mouse.y()                 the pointer's position on the screen
// mouse.pos(x, y)                       moves the pointer
// mouse.button.left.click()   .down()   .up()      mouse.button.right.click()   .down()   .up()
// mouse.cursor(shape)                   the shape over every window of the engine
// mouse.visible(on)                     shows or hides the pointer, counted
// mouse.load(file, use)                 a ".cur" file as the "userdefined" shape
// mouse.fingerdriven(on)                dragging a window starts at once
// mouse.isoverzov()   mouse.isovervek() "1" when the pointer is over a window of the engine
// mouse.rightclickmode(mode)            how embedded web pages treat a right click
// mouse.N.x()   .y()                    the pointer's position from window N's left and top edge
// mouse.N.cursor(shape)                 the shape over window N
// mouse.N.isoverwindow()                "1" while the pointer is inside window N
#include "mouse_command.h"

#include "cursor_file.h"
#include "designated_window.h"
#include "desktop.h"
#include "engine.h"
#include "eval_int.h"
#include "host_form.h"
#include "mouse_cursor.h"
#include "picture_file.h"
#include "pointer_x11.h"
#include "qt_text.h"
#include "window_flags.h"

#include <QFile>
#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace zov {
namespace {

template <int x11::PointerState::*axis> CommandResult position(Engine&, Statement&) {
    return IntToText(x11::pointer().*axis);
}

CommandResult movePointer(Engine&, Statement& statement) {
    x11::movePointer(statement.args.integer(0, 0), statement.args.integer(1, 0));
    return std::nullopt;
}

enum class ButtonAction { Click, Down, Up };

template <unsigned int button, ButtonAction action> CommandResult pressButton(Engine&, Statement&) {
    if constexpr (action == ButtonAction::Click) {
        const x11::ButtonEvent events[] = {{button, true}, {button, false}};
        x11::sendButtons(events);
    } else {
        const x11::ButtonEvent events[] = {{button, action == ButtonAction::Down}};
        x11::sendButtons(events);
    }
    return std::nullopt;
}

constexpr unsigned int kLeftButton = 1;
constexpr unsigned int kRightButton = 3;
constexpr CommandEntry kLeftButtonKeywords[] = {
    {"click", pressButton<kLeftButton, ButtonAction::Click>},
    {"down", pressButton<kLeftButton, ButtonAction::Down>},
    {"up", pressButton<kLeftButton, ButtonAction::Up>},
};
constexpr CommandEntry kRightButtonKeywords[] = {
    {"click", pressButton<kRightButton, ButtonAction::Click>},
    {"down", pressButton<kRightButton, ButtonAction::Down>},
    {"up", pressButton<kRightButton, ButtonAction::Up>},
};
constexpr CommandEntry kButtonKeywords[] = {
    {"left", nullptr, kLeftButtonKeywords},
    {"right", nullptr, kRightButtonKeywords},
};

CommandResult applicationCursor(Engine& engine, Statement& statement) {
    MouseState& state = stateOf<MouseState>(engine);
    state.applicationShape = cursorOfName(statement.args.text(0), state);
    applyApplicationCursor(state);
    return std::nullopt;
}

CommandResult visible(Engine& engine, Statement& statement) {
    MouseState& state = stateOf<MouseState>(engine);
    state.shownCount += statement.args.flag(0) ? 1 : -1;
    applyApplicationCursor(state);
    return std::nullopt;
}

// A file that is missing or no cursor leaves no user-defined shape: "userdefined" is then the
// default arrow.
CommandResult loadCursor(Engine& engine, Statement& statement) {
    MouseState& state = stateOf<MouseState>(engine);
    state.applicationShape.reset();
    state.userDefined.reset();
    QFile file(qtText(scriptPath(statement.args.text(0))));
    if (file.open(QIODevice::ReadOnly)) {
        if (const auto picture = readCursorFile(file.read(kMaxCursorFileSize)))
            state.userDefined = QCursor(QPixmap::fromImage(picture->image), picture->hotSpot.x(),
                                        picture->hotSpot.y());
    }
    if (!argumentIsZero(statement.args, 1)) state.applicationShape = state.userDefined;
    applyApplicationCursor(state);
    return std::nullopt;
}

CommandResult fingerDriven(Engine& engine, Statement& statement) {
    desktopOf(engine).fingerDriven = statement.args.flag(0);
    return std::nullopt;
}

// True when the pointer is over a window of this process: a window of the engine's own or a
// control inside one. The window manager's frames around them are not the engine's.
CommandResult isOverEngine(Engine&, Statement&) {
    std::vector<std::uint32_t> own;
    for (const QWindow* window : QGuiApplication::allWindows())
        if (window->handle()) own.push_back(static_cast<std::uint32_t>(window->winId()));
    const std::vector<std::uint32_t> under = x11::windowsUnderPointer();
    return BoolToText(std::any_of(under.begin(), under.end(), [&](std::uint32_t window) {
        return std::find(own.begin(), own.end(), window) != own.end();
    }));
}

CommandResult rightClickMode(Engine& engine, Statement& statement) {
    stateOf<MouseState>(engine).rightClickMode = statement.args.integer(0, 0);
    return std::nullopt;
}

// The window's left and top edge on the screen, in device pixels: the frame's for a top-level
// window, the window's own for one inside another.
QPoint screenEdge(const StatementWindow& window) {
    const QPoint edge = window.slot.parentIndex >= 0
                            ? window.form.mapToGlobal(QPoint(0, 0))
                            : outerRect(window.desktop, window.index).topLeft();
    const qreal ratio = window.form.devicePixelRatioF();
    return QPoint(static_cast<int>(std::lround(edge.x() * ratio)),
                  static_cast<int>(std::lround(edge.y() * ratio)));
}

CommandResult windowX(Engine&, Statement&, StatementWindow& window) {
    return IntToText(x11::pointer().x - screenEdge(window).x());
}

CommandResult windowY(Engine&, Statement&, StatementWindow& window) {
    return IntToText(x11::pointer().y - screenEdge(window).y());
}

CommandResult windowCursor(Engine& engine, Statement& statement, StatementWindow& window) {
    if (const auto cursor = cursorOfName(statement.args.text(0), stateOf<MouseState>(engine)))
        window.form.setCursor(*cursor);
    else
        window.form.unsetCursor();
    return std::nullopt;
}

CommandResult isOverWindow(Engine&, Statement&, StatementWindow& window) {
    return BoolToText(window.slot.mouseInside);
}

constexpr TargetEntry<StatementWindow> kWindowKeywords[] = {
    {"x", windowX},
    {"y", windowY},
    {"cursor", windowCursor},
    {"isoverwindow", isOverWindow},
};

constexpr CommandEntry kMouseKeywords[] = {
    {"x", position<&x11::PointerState::x>},
    {"y", position<&x11::PointerState::y>},
    {"pos", movePointer},
    {"button", nullptr, kButtonKeywords},
    {"cursor", applicationCursor},
    {"visible", visible},
    {"load", loadCursor},
    {"fingerdriven", fingerDriven},
    {"isoverzov", isOverEngine},
    {"isovervek", isOverEngine},
    {"rightclickmode", rightClickMode},
};

} // namespace

CommandResult mouseCommand(Engine& engine, Statement& statement) {
    if (const auto* entry = findKeyword(kMouseKeywords, statement.words[1]))
        return runKeyword(engine, statement, *entry, 1);
    return onDesignatedWindow(engine, statement, kWindowKeywords,
                              UnknownWindow::ReportForKnownWords);
}

} // namespace zov
