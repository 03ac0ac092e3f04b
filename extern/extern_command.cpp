// Other programs' windows, by title or by handle (the X window id in decimal):
// extern.activate(title)                  raises and focuses the window with exactly that title,
//                                          "1", or "0" when no window has it
// extern.openicon(handle)                 restores a minimised window and focuses it, "1"
// extern.isiconic(handle)                 "1" while the window is minimised
// extern.close(title)                     asks the window with that title to close, "1" or "0"
// extern.exists(title, class)             "1" when a window has that title (and that class, one
//                                          of the two names of WM_CLASS, unless empty)
// extern.ishandle / isvisible / isenabled(handle)   "1" or "0"
// extern.get.handle(title)                the handle, "0" when no window has that title
// extern.get.titlefromhandle(handle)      the title, empty when it has none
// extern.get.titlefrompoint(x, y)         the title of the window under the screen point
// extern.get.handlefrompoint(x, y)        its handle ("0" outside the screen)
// extern.get.foregroundwindow()           the handle of the focused window
// extern.get.desktopwindow()              the handle of the desktop (the root window)
// extern.get.windowmodulefilename(handle) the file of the program that owns the window
// extern.get.pos(handle)                  left^^top^^width^^height as the user sees it, frame
//                                          included
// Messages between engines, to another engine's main window handle:
// extern.sendstart(handle) / send(handle, code) / sendfinish(handle)   a text, one character a
//                                          message; the receiver fires "extern:received"
// extern.sendnum(handle, w, x, y, z)      four 16-bit numbers; "extern:received:num"
// extern.endtask(handle)                  asks that engine to end
// extern.sendmessage / postmessage(handle, message, wparam, lparam)   any message number
// extern.received()                       the last text received
// extern.receivednum(index)               number 0 to 3 of the last numbers received
// extern.remotehandle()                   the sender of the last text received
#include "extern_command.h"

#include "dispatcher.h"
#include "eval_int.h"
#include "extern_transfer.h"
#include "foreign_window.h"
#include "qt_text.h"

#include <QByteArray>
#include <string>

namespace zov {
namespace {

// Titles and file names are at most this long for a script.
constexpr qsizetype kMaxNameLength = 511;

std::string handleText(x11::WindowId window) {
    return std::to_string(window);
}

x11::WindowId handleArgument(const Statement& statement, std::size_t index) {
    return static_cast<x11::WindowId>(statement.args.integer(index, 0));
}

CommandResult nameText(const QString& name) {
    if (name.isEmpty()) return std::nullopt;
    return name.left(kMaxNameLength).toLocal8Bit().toStdString();
}

std::optional<x11::WindowId> windowTitled(const Statement& statement) {
    return x11::findTopLevel(qtText(statement.args.text(0)));
}

CommandResult activate(Engine&, Statement& statement) {
    const auto window = windowTitled(statement);
    if (window) x11::activate(*window);
    return BoolToText(window.has_value());
}

CommandResult openIcon(Engine&, Statement& statement) {
    x11::activate(handleArgument(statement, 0));
    return BoolToText(true);
}

CommandResult isIconic(Engine&, Statement& statement) {
    return BoolToText(x11::isIconic(handleArgument(statement, 0)));
}

CommandResult close(Engine&, Statement& statement) {
    const auto window = windowTitled(statement);
    if (window) x11::requestClose(*window);
    return BoolToText(window.has_value());
}

CommandResult exists(Engine&, Statement& statement) {
    return BoolToText(
        x11::findTopLevel(qtText(statement.args.text(0)), qtText(statement.args.text(1)))
            .has_value());
}

// Windows on this desktop cannot be disabled: every window that exists takes input.
CommandResult isHandle(Engine&, Statement& statement) {
    return BoolToText(x11::windowExists(handleArgument(statement, 0)));
}

CommandResult isVisible(Engine&, Statement& statement) {
    return BoolToText(x11::isShown(handleArgument(statement, 0)));
}

CommandResult handleOfTitle(Engine&, Statement& statement) {
    return handleText(windowTitled(statement).value_or(0));
}

CommandResult titleFromHandle(Engine&, Statement& statement) {
    return nameText(x11::windowTitle(handleArgument(statement, 0)));
}

std::optional<x11::WindowId> windowAtArguments(const Statement& statement) {
    return x11::windowAtPoint(statement.args.integer(0, 0), statement.args.integer(1, 0));
}

CommandResult titleFromPoint(Engine&, Statement& statement) {
    const auto window = windowAtArguments(statement);
    return window ? nameText(x11::windowTitle(*window)) : std::nullopt;
}

CommandResult handleFromPoint(Engine&, Statement& statement) {
    return handleText(windowAtArguments(statement).value_or(0));
}

CommandResult foregroundWindow(Engine&, Statement&) {
    return handleText(x11::activeWindow());
}

CommandResult desktopWindow(Engine&, Statement&) {
    return handleText(x11::desktopWindow());
}

CommandResult moduleFileName(Engine&, Statement& statement) {
    return nameText(x11::programFile(handleArgument(statement, 0)));
}

CommandResult position(Engine&, Statement& statement) {
    const QRect outer = x11::outerGeometry(handleArgument(statement, 0)).value_or(QRect());
    return IntToText(outer.x()) + "^^" + IntToText(outer.y()) + "^^" + IntToText(outer.width()) +
           "^^" + IntToText(outer.height());
}

constexpr CommandEntry kGetKeywords[] = {
    {"titlefrompoint", titleFromPoint},       {"handlefrompoint", handleFromPoint},
    {"titlefromhandle", titleFromHandle},     {"foregroundwindow", foregroundWindow},
    {"desktopwindow", desktopWindow},         {"handle", handleOfTitle},
    {"windowmodulefilename", moduleFileName}, {"pos", position},
};

constexpr CommandEntry kExternKeywords[] = {
    {"activate", activate},
    {"openicon", openIcon},
    {"isiconic", isIconic},
    {"get", nullptr, kGetKeywords},
    {"close", close},
    {"endtask", endTask},
    {"exists", exists},
    {"ishandle", isHandle},
    {"isvisible", isVisible},
    {"isenabled", isHandle},
    {"sendmessage", postMessage},
    {"postmessage", postMessage},
    {"sendnum", sendNumbers},
    {"sendstart", sendStart},
    {"send", sendCharacter},
    {"sendfinish", sendFinish},
    {"received", receivedText},
    {"receivednum", receivedNumber},
    {"remotehandle", remoteHandle},
};

} // namespace

CommandResult externCommand(Engine& engine, Statement& statement) {
    return dispatchSubCommand(engine, statement, kExternKeywords);
}

} // namespace zov
