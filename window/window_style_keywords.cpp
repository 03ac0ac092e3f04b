// window.N.title(text)   .icon(file)   .tooltip(text)   .handle()
// window.N.borderstyle(style, engine positioned)   .bordericon(menu, minimize, maximize, help)
// window.N.state(0 normal | 1 minimized | 2 maximized)   .state() reads it
// window.N.enabled(on)   .visible(on)   .setfocus()      enabled() and visible() read them
#include "desktop.h"
#include "engine.h"
#include "eval_int.h"
#include "host_form.h"
#include "qt_text.h"
#include "script_error.h"
#include "script_icon.h"
#include "window_flags.h"
#include "window_keywords.h"
#include "x11_window_stack.h"

#include <QIcon>

namespace zov {
namespace {

CommandResult title(Engine&, Statement& statement, StatementWindow& window) {
    window.form.setWindowTitle(qtText(statement.args.text(0)));
    return std::nullopt;
}

CommandResult icon(Engine& engine, Statement& statement, StatementWindow& window) {
    // A file that loadScriptIcon yields nothing for leaves the window's current icon in place.
    if (const auto picture = loadScriptIcon(engine, statement.args.text(0)))
        window.form.setWindowIcon(*picture);
    return std::nullopt;
}

CommandResult tooltip(Engine&, Statement& statement, StatementWindow& window) {
    const std::string& text = statement.args.text(0);
    // An empty argument clears the tooltip with a null QString instead of converting an empty
    // text.
    window.form.setToolTip(text.empty() ? QString() : qtText(text));
    return std::nullopt;
}

// The X11 window id, the handle other programs and the extern command know the window by.
CommandResult handle(Engine&, Statement&, StatementWindow& window) {
    // The id is widened to unsigned long long so one std::to_string overload fits whatever integer
    // type currentWindowId returns.
    return std::to_string(static_cast<unsigned long long>(currentWindowId(window.form)));
}

// "0" dialog, "1" none, "2" single, "3" sizeable, "4" sizeable tool window, "5" tool window,
// anything else none. Only a borderless window is placed by the engine, unless A1 asks.
CommandResult borderStyle(Engine&, Statement& statement, StatementWindow& window) {
    const std::string& style = statement.args.text(0);
    // Only the first character counts, so "3x" selects 3, while "7" or an empty argument falls
    // back to 1.
    const bool known = !style.empty() && style[0] >= '0' && style[0] <= '5';
    window.slot.borderStyle = known ? style[0] - '0' : 1;
    window.slot.enginePositioned = statement.args.flag(0) || statement.args.flag(1);
    // applyWindowFlags gets only the desktop and index, so the slot must hold the new style before
    // it runs.
    applyWindowFlags(window.desktop, window.index);
    return std::nullopt;
}

CommandResult borderIcon(Engine&, Statement& statement, StatementWindow& window) {
    const Args& args = statement.args;
    // The four switches go in the order menu, minimize, maximize, help.
    window.slot.borderIcons = {args.flag(0), args.flag(1), args.flag(2), args.flag(3)};
    applyWindowFlags(window.desktop, window.index);
    return std::nullopt;
}

CommandResult state(Engine&, Statement& statement, StatementWindow& window) {
    TzovEngineWin& form = window.form;
    if (statement.args.text(0).empty()) {
        const Qt::WindowStates states = form.windowState();
        // Minimized is tested first, so a minimized window that was maximized reads "1"; full
        // screen reads as "2".
        if (states & Qt::WindowMinimized) return "1";
        return (states & (Qt::WindowMaximized | Qt::WindowFullScreen)) ? "2" : "0";
    }
    const int wanted = statement.args.integer(0, 0);
    // Values outside 0 to 2 are ignored and nothing is returned.
    if (wanted < 0 || wanted > 2) return std::nullopt;
    if (form.isHidden()) { // kept for the moment the window is shown
        static constexpr Qt::WindowState kStates[] = {Qt::WindowNoState, Qt::WindowMinimized,
                                                      Qt::WindowMaximized};
        // kStates is indexed by the 0, 1, 2 codes checked above.
        form.setWindowState(kStates[wanted]);
    } else if (wanted == 0) {
        // Sampled before showNormal, after which isMaximized would already be false.
        const bool wasMaximized = form.isMaximized();
        form.showNormal();
        // The X11 call is made only for a top-level window; a window inside another gets only the
        // toolkit call.
        if (wasMaximized && form.isWindow()) x11::maximize(currentWindowId(form), false);
    } else if (wanted == 1) {
        form.showMinimized();
        if (form.isWindow()) x11::iconify(currentWindowId(form));
    } else {
        form.showMaximized();
        if (form.isWindow()) x11::maximize(currentWindowId(form), true);
    }
    return std::nullopt;
}

CommandResult enabled(Engine&, Statement& statement, StatementWindow& window) {
    TzovEngineWin& form = window.form;
    // With no argument this reads the state; otherwise the argument's flag value sets it.
    if (statement.args.text(0).empty()) return BoolToText(form.isEnabled());
    form.setEnabled(statement.args.flag(0));
    return std::nullopt;
}

CommandResult visible(Engine&, Statement& statement, StatementWindow& window) {
    TzovEngineWin& form = window.form;
    if (statement.args.text(0).empty()) return BoolToText(!form.isHidden());
    // Only a leading '0' hides; any other non-empty text, such as "no", shows and raises the
    // window.
    if (argumentIsZero(statement.args, 0)) {
        form.hide();
    } else {
        form.show();
        form.raise();
    }
    return std::nullopt;
}

CommandResult setFocus(Engine&, Statement&, StatementWindow& window) {
    TzovEngineWin& form = window.form;
    // Activation comes first so the focus set next lands in the window that has just become
    // active.
    form.activateWindow();
    form.setFocus();
    return std::nullopt;
}

constexpr TargetEntry<StatementWindow> kStyleKeywords[] = {
    {"title", title},
    {"icon", icon},
    {"tooltip", tooltip},
    {"handle", handle},
    {"borderstyle", borderStyle},
    {"bordericon", borderIcon},
    {"state", state},
    {"enabled", enabled},
    {"visible", visible},
    {"setfocus", setFocus},
};

} // namespace

// The span views a static table, so it stays valid for the whole run.
std::span<const TargetEntry<StatementWindow>> windowStyleKeywords() {
    return kStyleKeywords;
}

} // namespace zov
