/*
 * Installs one application-wide event filter that looks at window-system input aimed at engine
 * forms and fires a matching global event for each, always letting the event go on to the form.
 * Mouse buttons are looked up in a table of names, and keys first record their virtual-key code on
 * the desktop.
 */
#include "message_hook.h"

#include "desktop.h"
#include "engine.h"
#include "host_form.h"
#include "run_loop.h"
#include "virtual_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace zov {
namespace {

struct ButtonEvents {
    Qt::MouseButton button;
    QEvent::Type type;
    const char* withSuffix;
    const char* plain;
};

// Only the left and right buttons have rows, so other buttons fire no button event, though
// pressing one can still fire the activation event.
constexpr ButtonEvents kButtonEvents[] = {
    {Qt::LeftButton, QEvent::MouseButtonPress, "mouse:global:lbutton:down",
     "mouse:global:left:down"},
    {Qt::LeftButton, QEvent::MouseButtonRelease, "mouse:global:lbutton:up", "mouse:global:left:up"},
    {Qt::LeftButton, QEvent::MouseButtonDblClick, "mouse:global:lbutton:dblclick",
     "mouse:global:left:dblclick"},
    {Qt::RightButton, QEvent::MouseButtonPress, "mouse:global:rbutton:down",
     "mouse:global:right:down"},
    {Qt::RightButton, QEvent::MouseButtonRelease, "mouse:global:rbutton:up",
     "mouse:global:right:up"},
    {Qt::RightButton, QEvent::MouseButtonDblClick, "mouse:global:rbutton:dblclick",
     "mouse:global:right:dblclick"},
};

// The engine's windows take their input themselves; an event is seen here once, on its way to
// the window it is for.
bool isEngineWindow(QObject* object) {
    return qobject_cast<TzovEngineWin*>(object) != nullptr;
}

} // namespace

// Filtering on the application object makes every event of every object pass through eventFilter
// before it is delivered.
MessageHook::MessageHook(Desktop& desktop) : desktop_(desktop) {
    QApplication::instance()->installEventFilter(this);
}

void MessageHook::fire(const char* name, bool suffix) {
    FireEvent(desktop_.engine(), name, false, 0, suffix);
}

bool MessageHook::eventFilter(QObject* watched, QEvent* event) {
    // Events that code posts or sends are not spontaneous and are ignored, so only input from the
    // window system is reported.
    if (!event->spontaneous() || !isEngineWindow(watched)) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        // A press on a window that is not active announces the activation before any button
        // events.
        if (event->type() == QEvent::MouseButtonPress &&
            !static_cast<QWidget*>(watched)->window()->isActiveWindow())
            fire("mouse:global:activate", false);
        for (const auto& entry : kButtonEvents) {
            if (entry.button == mouse->button() && entry.type == event->type()) {
                fire(entry.withSuffix, true);
                fire(entry.plain, false);
            }
        }
        break;
    }
    case QEvent::MouseMove:
        fire("mouse:global:move", false);
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Stored before firing so that the script can read the key while the event runs; a key
        // without a virtual code stores 0.
        desktop_.lastGlobalKey = virtualKeyFromQt(static_cast<const QKeyEvent*>(event)->key());
        fire(event->type() == QEvent::KeyPress ? "keyboard:global:down" : "keyboard:global:up",
             true);
        break;
    case QEvent::Move:
        fire("window:moved", true);
        break;
    default:
        break;
    }
    // Never consumes the event: the form still receives and handles it itself.
    return false;
}

} // namespace zov
