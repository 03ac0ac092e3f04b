#include "host_form.h"

#include "app_messages.h"
#include "desktop.h"
#include "engine.h"
#include "run_loop.h"
#include "virtual_keys.h"
#include "window_flags.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>
#include <xcb/xcb.h>

namespace zov {
namespace {

// A press held this long before moving starts a drag; a quicker move does not drag.
constexpr std::uint32_t kDragDelayMs = 180;

} // namespace

TzovEngineWin::TzovEngineWin(Desktop& desktop, int windowIndex)
    : QWidget(nullptr, Qt::FramelessWindowHint), desktop_(desktop), windowIndex_(windowIndex) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    resize(0, 0);

    WindowSlot& fresh = slot();
    fresh.form = this;
    fresh.mouseInside = false;
    fresh.grabX = fresh.grabY = fresh.lastKey = fresh.lastChar = 0;
    fresh.backBitmap = Bitmap();
    fresh.enginePositioned = true;
    fresh.dragging = false;
    fresh.borderStyle = 1;
    fresh.borderIcons = BorderIcons();
    fresh.formStyle = 0;
    fresh.stayOnTop = false;
    fresh.clickThrough = false;
    fresh.timerEnabled = false;
    fresh.timerDelay = 1000;
    for (auto* listener : desktop_.listeners())
        listener->windowMade(windowIndex_);

    windowTimer_.setInterval(1000);
    connect(&windowTimer_, &QTimer::timeout, this, [this] { fire("window:timer"); });

    if (windowIndex_ == 0) {
        fresh.movable = true;
        fresh.moveAxis = 0;
        fresh.canGoOut = false;
        fresh.closeOnEscape = true;
        fresh.closeOnRightClick = true;
        fresh.groupName.reset();
        fresh.parentIndex = -1;
        fresh.posX = static_cast<float>(x()) * 100;
        fresh.posY = static_cast<float>(y()) * 100;
        focusSkip_ = 2;
        // Stay on top unless hidden; no taskbar button unless the script asked for one.
        fresh.formStyle = desktop_.hiddenHost ? 0 : 3;
        fresh.stayOnTop = !desktop_.hiddenHost;
        applyWindowFlags(desktop_, 0);
        QTimer::singleShot(0, this, &TzovEngineWin::firstShow);
    }
    // The window-system window exists from the start, shown or not: other engines address it by
    // its handle as soon as the script runs.
    winId();
    flushWindowSystem();
}

WindowSlot& TzovEngineWin::slot() {
    return desktop_.table[static_cast<std::size_t>(windowIndex_)];
}

void TzovEngineWin::fire(std::string_view name, bool immediate) {
    FireEvent(desktop_.engine(), name, immediate, windowIndex_, true);
}

void TzovEngineWin::firstShow() {
    fire("load", true);
    if (!desktop_.hiddenHost && slot().form == this) show();
}

void TzovEngineWin::closeByUser() {
    if (windowIndex_ == 0) {
        desktop_.unloadEngine();
        return;
    }
    const int index = windowIndex_; // the form goes with its window
    desktop_.closeWindow(index);
    // The form is closed once more, as the window system would: its close handler runs a
    // second time, now without the group name.
    FireEvent(desktop_.engine(), "window:close", false, index, true);
}

void TzovEngineWin::closeFromEngine() {
    engineClosing_ = true;
    close();
    engineClosing_ = false;
}

void TzovEngineWin::mousePressEvent(QMouseEvent* event) {
    activateWindow();
    setFocus();
    if (event->button() != Qt::LeftButton) return;
    WindowSlot& state = slot();
    if (state.movable) {
        state.dragging = true;
        state.grabX = static_cast<int>(event->position().x());
        state.grabY = static_cast<int>(event->position().y());
        downTick_ = desktop_.tickCount();
        downLeft_ = x();
        downTop_ = y();
        cursorLast_ = QPoint(0, 0);
        for (auto* listener : desktop_.listeners())
            listener->movablePressed(windowIndex_);
    }
    fire("mouse:down");
}

void TzovEngineWin::mouseMoveEvent(QMouseEvent* event) {
    WindowSlot& state = slot();
    if (state.dragging && state.movable &&
        (desktop_.tickCount() - downTick_ > kDragDelayMs || desktop_.fingerDriven)) {
        int newX = static_cast<int>(event->position().x()) + x() - state.grabX;
        int newY = static_cast<int>(event->position().y()) + y() - state.grabY;
        if (!state.canGoOut) {
            QRect bound;
            if (parentWidget())
                bound = parentWidget()->rect();
            else if (const QScreen* screen = this->screen())
                bound = screen->geometry();
            newX = std::min(std::max(newX, 0), std::max(bound.width() - width(), 0));
            newY = std::min(std::max(newY, 0), std::max(bound.height() - height(), 0));
        }
        if (state.moveAxis == 0 || state.moveAxis == 1) state.posX = static_cast<float>(newX) * 100;
        if (state.moveAxis == 0 || state.moveAxis == 2) state.posY = static_cast<float>(newY) * 100;
        fire("move");
    }
    const QPoint cursor = QCursor::pos();
    if (cursor != cursorBefore_) fire("mouse:move");
    cursorBefore_ = cursorLast_;
    cursorLast_ = cursor;
}

void TzovEngineWin::mouseReleaseEvent(QMouseEvent* event) {
    WindowSlot& state = slot();
    state.dragging = false;
    if (event->button() == Qt::LeftButton) {
        fire("mouse:up");
        if (!state.movable || (x() == downLeft_ && y() == downTop_)) {
            fire("mouse:click");
        } else {
            // Dragged: the window may be thrown.
            const QPoint cursor = QCursor::pos();
            for (auto* listener : desktop_.listeners())
                listener->dragEnded(windowIndex_, cursorBefore_, cursor);
        }
    } else if (event->button() == Qt::RightButton) {
        if (!state.closeOnRightClick) {
            fire("mouse:rightclick");
            fire("mouse:right:click");
        } else {
            closeByUser();
        }
    }
}

void TzovEngineWin::mouseDoubleClickEvent(QMouseEvent*) {
    fire("mouse:doubleclick");
    fire("mouse:dblclick");
}

void TzovEngineWin::wheelEvent(QWheelEvent* event) {
    fire(event->angleDelta().y() < 0 ? "mouse:wheel:down" : "mouse:wheel:up");
}

void TzovEngineWin::keyPressEvent(QKeyEvent* event) {
    WindowSlot& state = slot();
    if (event->key() == Qt::Key_Escape && state.closeOnEscape) {
        closeByUser();
        return;
    }
    const int key = virtualKeyFromQt(event->key());
    if (!(keyHeld_ && key == state.lastKey)) {
        state.lastKey = key;
        state.lastChar = 0;
        fire("keyboard:down");
        keyHeld_ = true;
    }
    if (!event->text().isEmpty() && slot().form == this) {
        slot().lastChar = static_cast<unsigned char>(event->text().toLatin1().at(0));
        fire("keyboard:press");
    }
}

void TzovEngineWin::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) return;
    keyHeld_ = false;
    slot().lastChar = 0;
    fire("keyboard:up");
}

void TzovEngineWin::paintEvent(QPaintEvent*) {
    const QImage& bitmap = slot().backBitmap.pixels;
    if (bitmap.isNull()) return;
    QPainter painter(this);
    painter.drawImage(0, 0, bitmap);
    for (const auto& [target, source] : pendingCopies_)
        painter.drawImage(target, bitmap, source);
    pendingCopies_.clear();
}

void TzovEngineWin::showBackBitmapArea(const QRect& target, const QRect& source) {
    // A hidden window shows its whole back bitmap when it appears; an area outside the window
    // would never be painted.
    if (!isVisible() || !rect().intersects(target)) return;
    pendingCopies_.emplace_back(target, source);
    repaint(target);
}

void TzovEngineWin::resizeEvent(QResizeEvent*) {
    if (isVisible()) fire("resize");
}

void TzovEngineWin::moveEvent(QMoveEvent*) {
    if (slot().form != this) return;
    fire("window:move");
    FireEvent(desktop_.engine(), "winmove", false, windowIndex_, false);
}

void TzovEngineWin::closeEvent(QCloseEvent* event) {
    // A script window closes only when the engine closes it; the main window's close button
    // unloads the engine.
    if (event->spontaneous() && windowIndex_ != 0 && !engineClosing_) {
        event->ignore();
        return;
    }
    fire("window:close");
    if (windowIndex_ == 0) desktop_.unloadEngine();
    if (desktop_.cancelClose && !desktop_.unloaded())
        event->ignore();
    else
        event->accept();
}

void TzovEngineWin::enterEvent(QEnterEvent*) {
    WindowSlot& state = slot();
    if (!state.mouseInside) {
        state.mouseInside = true;
        fire("mouse:enter");
    }
}

void TzovEngineWin::leaveEvent(QEvent*) {
    WindowSlot& state = slot();
    if (state.mouseInside) {
        state.mouseInside = false;
        fire("mouse:exit");
    }
}

bool TzovEngineWin::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    // A window shown again right after hiding can reach the window manager while it still
    // forgets the hidden one's state, so the stacking state is asked for again once the
    // window manager has mapped the window.
    if (eventType == "xcb_generic_event_t" && isWindow() && slot().form == this) {
        const auto* generic = static_cast<const xcb_generic_event_t*>(message);
        if ((generic->response_type & 0x7f) == XCB_MAP_NOTIFY &&
            reinterpret_cast<const xcb_map_notify_event_t*>(generic)->window == winId())
            applyStayOnTop(desktop_, windowIndex_);
    }
    return QWidget::nativeEvent(eventType, message, result);
}

bool TzovEngineWin::event(QEvent* event) {
    // Sent before the window is mapped: the window manager reads the stacking state then.
    if (event->type() == QEvent::Show && isWindow() && slot().form == this)
        applyStayOnTop(desktop_, windowIndex_);
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
        const bool active = event->type() == QEvent::WindowActivate;
        if (focusSkip_ == 0)
            fire(active ? "window:gotfocus" : "window:lostfocus");
        else
            --focusSkip_;
        if (isVisible()) fire(active ? "window:activate" : "window:deactivate");
    }
    // The main window stands for the application: its minimizing and restoring are the
    // application's.
    if (event->type() == QEvent::WindowStateChange && windowIndex_ == 0) {
        const auto before = static_cast<QWindowStateChangeEvent*>(event)->oldState();
        if (isMinimized() && !(before & Qt::WindowMinimized))
            fire("minimize", true);
        else if (!isMinimized() && (before & Qt::WindowMinimized))
            fire("restore");
    }
    return QWidget::event(event);
}

} // namespace zov
