// window.N.zorder(placement, noowner, nocopybits, noredraw, noactivate, nozorder, nosendchanging,
//                 show, hide)        placement: top, bottom, topmost, notopmost or a window
// window.N.formstyle(0 normal | 1 | 2 | 3 stay on top)   .stayontop(on)   .stayontop() reads
// window.N.zinsertafter(title)   .setforegroundwindow()   .bringtofront()   .sendtoback()
#include "desktop.h"
#include "engine.h"
#include "eval_int.h"
#include "host_form.h"
#include "qt_text.h"
#include "window_flags.h"
#include "window_keywords.h"
#include "x11_window_stack.h"

#include <QPointer>
#include <QWindow>
#include <functional>

namespace zov {
namespace {

void setStayOnTop(const StatementWindow& window, bool on) {
    window.slot.stayOnTop = on;
    applyWindowFlags(window.desktop, window.index);
}

// Runs a placement once the window is on the screen: a window manager stacks only the windows it
// manages, and puts a window that it maps on top of the others.
class PlaceWhenMapped final : public QObject {
public:
    PlaceWhenMapped(QWindow& window, std::function<void()> place)
        : QObject(&window), place_(std::move(place)) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            place_();
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> place_;
};

void whenMapped(TzovEngineWin& form, std::function<void()> place) {
    if (form.testAttribute(Qt::WA_Mapped) || !form.isWindow() || !form.windowHandle())
        place();
    else
        new PlaceWhenMapped(*form.windowHandle(), std::move(place)); // owned by the window
}

void placeBelowWindowId(TzovEngineWin& form, x11::WindowId sibling) {
    whenMapped(form, [form = QPointer<TzovEngineWin>(&form), sibling] {
        if (form) x11::restackBelow(static_cast<x11::WindowId>(currentWindowId(*form)), sibling);
    });
}

// Top-level windows are stacked by the window manager; windows inside the same parent by Qt.
// A window inside another cannot go below a top-level one, nor the other way round.
void placeBelow(TzovEngineWin& form, QWidget& other) {
    if (form.isWindow() && other.isWindow())
        placeBelowWindowId(form, static_cast<x11::WindowId>(currentWindowId(other)));
    else if (!form.isWindow() && form.parentWidget() == other.parentWidget())
        form.stackUnder(&other);
}

void raiseWindow(TzovEngineWin& form) {
    whenMapped(form, [form = QPointer<TzovEngineWin>(&form)] {
        if (form) form->raise();
    });
}

void lowerWindow(TzovEngineWin& form) {
    whenMapped(form, [form = QPointer<TzovEngineWin>(&form)] {
        if (form) form->lower();
    });
}

// The bottom of the stack. A window that stays on top stops doing so first: it would otherwise
// stay above every window that does not.
void sendToBottom(const StatementWindow& window) {
    if (window.slot.stayOnTop) setStayOnTop(window, false);
    lowerWindow(window.form);
}

void place(const StatementWindow& window, std::string_view placement) {
    if (placement == "topmost") {
        setStayOnTop(window, true);
        raiseWindow(window.form);
    } else if (placement == "notopmost") {
        setStayOnTop(window, false);
        raiseWindow(window.form);
    } else if (const int other = window.desktop.resolveWindow(placement);
               other >= 0 && placement != "bottom") {
        placeBelow(window.form, *window.desktop.table[static_cast<std::size_t>(other)].form);
    } else {
        sendToBottom(window); // "bottom" and any word that names no window
    }
}

// "top" raises the window without activating it and ignores the flags. Of the other flags,
// those about Windows' internal bookkeeping (owner order, copied bits, redrawing, the changing
// message) have nothing to act on under X11.
CommandResult zorder(Engine&, Statement& statement, StatementWindow& window) {
    const Args& args = statement.args;
    const std::string placement = args.text(0);
    if (placement == "top") {
        raiseWindow(window.form);
        return std::nullopt;
    }
    if (args.flag(7)) window.form.show();
    if (!args.flag(5)) place(window, placement);
    if (!args.flag(7) && argumentIsZero(args, 8)) window.form.hide();
    if (argumentIsZero(args, 4)) window.form.activateWindow();
    return std::nullopt;
}

CommandResult formStyle(Engine&, Statement& statement, StatementWindow& window) {
    const int style = statement.args.integer(0, 0);
    if (style < 0 || style > 3) return std::nullopt;
    window.slot.formStyle = style;
    setStayOnTop(window, style == 3);
    return std::nullopt;
}

// Reading answers with the form style; setting changes the stacking only, as the window
// system's topmost placement does.
CommandResult stayOnTop(Engine&, Statement& statement, StatementWindow& window) {
    const std::string& on = statement.args.text(0);
    if (on.empty()) return BoolToText(window.slot.formStyle == 3);
    if (on[0] == '1' || on[0] == '0') setStayOnTop(window, on[0] == '1');
    return std::nullopt;
}

// The engine's own windows first (hidden ones included), then every window on the display, from
// the top down; titles are compared without case.
CommandResult zInsertAfter(Engine&, Statement& statement, StatementWindow& window) {
    const QString title = qtText(statement.args.text(0));
    std::optional<x11::WindowId> found;
    for (const WindowSlot& slot : window.desktop.table) {
        if (slot.form && slot.form->isWindow() &&
            slot.form->windowTitle().compare(title, Qt::CaseInsensitive) == 0) {
            found = static_cast<x11::WindowId>(currentWindowId(*slot.form));
            break;
        }
    }
    if (!found) found = x11::findClientByTitle(title);
    if (!found) return "0";
    if (window.form.isWindow()) placeBelowWindowId(window.form, *found);
    return "1";
}

CommandResult setForegroundWindow(Engine&, Statement&, StatementWindow& window) {
    TzovEngineWin& form = window.form;
    raiseWindow(form);
    form.activateWindow();
    return std::nullopt;
}

CommandResult bringToFront(Engine&, Statement&, StatementWindow& window) {
    raiseWindow(window.form);
    return std::nullopt;
}

CommandResult sendToBack(Engine&, Statement&, StatementWindow& window) {
    sendToBottom(window);
    return std::nullopt;
}

constexpr TargetEntry<StatementWindow> kZOrderKeywords[] = {
    {"zorder", zorder},
    {"formstyle", formStyle},
    {"stayontop", stayOnTop},
    {"zinsertafter", zInsertAfter},
    {"setforegroundwindow", setForegroundWindow},
    {"bringtofront", bringToFront},
    {"sendtoback", sendToBack},
};

} // namespace

std::span<const TargetEntry<StatementWindow>> windowZOrderKeywords() {
    return kZOrderKeywords;
}

} // namespace zov
