#include "window_flags.h"

#include "desktop.h"
#include "host_form.h"
#include "x11_window_stack.h"

#include <QWindow>
#include <algorithm>

namespace zov {
namespace {

TzovEngineWin& formOf(const Desktop& desktop, int index) {
    return *desktop.table[static_cast<std::size_t>(index)].form;
}

// A border the user cannot drag is a window whose smallest and largest sizes are its size: the
// one way X11 window managers are told that a window is not resizable.
void pinSize(TzovEngineWin& form, const WindowSlot& slot) {
    if (form.isWindow() && hasFixedSize(slot)) {
        form.setFixedSize(form.size());
    } else {
        form.setMinimumSize(0, 0);
        form.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

// Runs a change that makes Qt hide the window (a new parent), then shows the window again when it
// was shown, in the same state and without taking the focus from another window.
template <typename Change> void keepShown(QWidget& form, Change change) {
    const bool shown = !form.isHidden();
    const Qt::WindowStates state = form.windowState();
    change();
    form.setWindowState(state);
    if (!shown) return;
    const bool quiet = form.testAttribute(Qt::WA_ShowWithoutActivating);
    form.setAttribute(Qt::WA_ShowWithoutActivating, true);
    form.show();
    form.setAttribute(Qt::WA_ShowWithoutActivating, quiet);
}

} // namespace

Qt::WindowFlags windowFlagsFor(const Desktop& desktop, int index, bool embedded) {
    const WindowSlot& slot = desktop.table[static_cast<std::size_t>(index)];
    Qt::WindowFlags flags;
    switch (slot.borderStyle) {
    case 0:
        flags = Qt::Dialog;
        break;
    case 2:
    case 3:
        flags = Qt::Window;
        break;
    case 4:
    case 5:
        flags = Qt::Tool;
        break;
    default: {
        // A borderless window has no taskbar button; the main window has one when the script
        // asked for it.
        const bool taskbarButton = index == 0 && desktop.showInTaskbar && !desktop.hiddenHost;
        flags = (taskbarButton ? Qt::Window : Qt::Tool) | Qt::FramelessWindowHint;
    }
    }
    if (!(flags & Qt::FramelessWindowHint)) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        const BorderIcons& icons = slot.borderIcons;
        if (icons.systemMenu) {
            // The other buttons exist only beside the window menu, and minimize and maximize
            // only on the single and sizeable borders.
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            const bool mainBorder = slot.borderStyle == 2 || slot.borderStyle == 3;
            if (icons.minimize && mainBorder) flags |= Qt::WindowMinimizeButtonHint;
            if (icons.maximize && mainBorder) flags |= Qt::WindowMaximizeButtonHint;
            if (icons.help) flags |= Qt::WindowContextHelpButtonHint;
        }
    }
    if (index == 0 && desktop.hiddenHost) flags |= Qt::WindowDoesNotAcceptFocus;
    if (slot.clickThrough) flags |= Qt::WindowTransparentForInput;
    if (embedded) flags &= ~Qt::WindowType_Mask; // a plain child widget
    return flags;
}

void applyWindowFlags(Desktop& desktop, int index) {
    TzovEngineWin& form = formOf(desktop, index);
    const Qt::WindowFlags flags = windowFlagsFor(desktop, index, form.parentWidget() != nullptr);
    if (form.windowFlags() != flags) {
        if (form.isWindow() && form.windowHandle()) {
            // The X11 window is told in place: its type and decorations change while it stays
            // shown, keeps its id and leaves the focus where it is.
            form.overrideWindowFlags(flags);
            form.windowHandle()->setFlags(flags);
        } else {
            form.setWindowFlags(flags); // nothing shown yet to keep
        }
    }
    const WindowSlot& slot = desktop.table[static_cast<std::size_t>(index)];
    pinSize(form, slot);
    applyStayOnTop(desktop, index);
    if (form.isWindow() && form.windowHandle())
        x11::passInputThroughFrame(static_cast<x11::WindowId>(currentWindowId(form)),
                                   slot.clickThrough);
}

void applyStayOnTop(Desktop& desktop, int index) {
    TzovEngineWin& form = formOf(desktop, index);
    if (!form.isWindow() || !form.windowHandle()) return;
    x11::keepAbove(static_cast<x11::WindowId>(currentWindowId(form)),
                   desktop.table[static_cast<std::size_t>(index)].stayOnTop);
}

bool reparentWindow(Desktop& desktop, int index, int parentIndex) {
    WindowSlot& slot = desktop.table[static_cast<std::size_t>(index)];
    TzovEngineWin& form = *slot.form;
    TzovEngineWin* parent = nullptr;
    if (parentIndex >= 0) {
        parent = desktop.table[static_cast<std::size_t>(parentIndex)].form;
        if (!parent) return false;
        for (const QWidget* above = parent; above; above = above->parentWidget())
            if (above == &form) return false;
    }
    const Qt::WindowFlags flags = windowFlagsFor(desktop, index, parent != nullptr);
    keepShown(form, [&] { form.setParent(parent, flags); });
    slot.parentIndex = parent ? parentIndex : -1;
    pinSize(form, slot);
    return true;
}

WId currentWindowId(QWidget& form) {
    const WId created = form.winId(); // makes the window native when it is not yet
    return form.windowHandle() ? form.windowHandle()->winId() : created;
}

bool hasFixedSize(const WindowSlot& slot) {
    return slot.borderStyle == 0 || slot.borderStyle == 2 || slot.borderStyle == 5;
}

// The frame as the window manager reports it now. QWidget's own copy is refreshed only when the
// window next moves, and a frame can come or go without that (new window flags).
QMargins frameMargins(const Desktop& desktop, int index) {
    const TzovEngineWin& form = formOf(desktop, index);
    if (!form.isWindow() || !form.windowHandle()) return {};
    return form.windowHandle()->frameMargins();
}

QRect outerRect(const Desktop& desktop, int index) {
    return formOf(desktop, index).geometry().marginsAdded(frameMargins(desktop, index));
}

void resizeClient(Desktop& desktop, int index, QSize size) {
    TzovEngineWin& form = formOf(desktop, index);
    size = size.expandedTo(QSize(0, 0));
    if (form.isWindow() && hasFixedSize(desktop.table[static_cast<std::size_t>(index)]))
        form.setFixedSize(size);
    else
        form.resize(size);
}

void setOuterGeometry(Desktop& desktop, int index, const QRect& rect) {
    const QRect client = rect.marginsRemoved(frameMargins(desktop, index));
    resizeClient(desktop, index, client.size());
    TzovEngineWin& form = formOf(desktop, index);
    form.setGeometry(QRect(client.topLeft(), form.size()));
}

} // namespace zov
