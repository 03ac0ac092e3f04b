// The window-system side of a window's frame, stacking and parent: the Qt window flags that a
// slot's border style, border icons and stay-on-top setting call for, the changes of flags and
// parents that keep a shown window shown, and sizes that respect a border the user cannot drag.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <Qt>

namespace zov {

class Desktop;
struct WindowSlot;

// The flags of window `index` as a top-level window, or as a window inside another (embedded).
Qt::WindowFlags windowFlagsFor(const Desktop& desktop, int index, bool embedded);

// Gives window `index` the flags its slot calls for, in place: a shown window stays shown.
void applyWindowFlags(Desktop& desktop, int index);

// Gives a top-level window the stay-on-top state of its slot. Not a Qt window flag: Qt makes a
// new X11 window, with a new id, for a window shown after that flag changed, and the window
// manager drops the state whenever a window is hidden; so it is set again each time the window
// is about to be shown (TzovEngineWin's show event) and after every change of its flags.
void applyStayOnTop(Desktop& desktop, int index);

// Moves window `index` into window `parentIndex`, or makes it top-level again for -1, keeping
// its visibility (shown again without taking the focus), and records the parent in the slot. False,
// and nothing done, when that would put a window inside itself or inside one of its own children.
bool reparentWindow(Desktop& desktop, int index, int parentIndex);

// The window's X11 id as it is now. QWidget::winId keeps the id the window was created with, but
// Qt makes a new X11 window when a window is shown again after its stay-on-top setting changed;
// the window handle knows the current one.
WId currentWindowId(QWidget& form);

// Dialog, single and tool-window borders cannot be dragged to another size.
bool hasFixedSize(const WindowSlot& slot);

// The frame's thickness on each side, and the window's rectangle with its frame (for a window
// inside another: in its parent's coordinates, without a frame).
QMargins frameMargins(const Desktop& desktop, int index);
QRect outerRect(const Desktop& desktop, int index);

// Sets the client size; a window whose border cannot be dragged keeps it as its only size.
void resizeClient(Desktop& desktop, int index, QSize size);
// Moves the window's outer top-left corner to `rect`'s and gives it `rect`'s outer size.
void setOuterGeometry(Desktop& desktop, int index, const QRect& rect);

} // namespace zov
