/*
 * Runs each window's motion from the per-slot Motion records that AnimState keeps, as a listener
 * on the desktop. A throw at the end of a drag sets the heading and speed and calls start. start
 * marks the window running and lets syncTimer create or wake that window's timer, whose timeouts
 * call tick. A tick lowers the speed by the friction and shifts the slot position, which is held
 * in hundredths of a pixel. It then clamps the position, fires events and mirrors the heading at
 * each border reached, with busy keeping a tick from re-entering while its events run.
 */
#include "motion.h"

#include "desktop.h"
#include "engine.h"
#include "host_form.h"
#include "run_loop.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <numbers>

namespace zov {
namespace {

constexpr int kTickMs = 20;

double radians(int degrees) {
    return degrees * std::numbers::pi / 180;
}

QSize screenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

// How far the window may go right and down: inside its parent window, or on the screen.
QSize bounds(const WindowSlot& slot) {
    const QWidget* parent = slot.form->parentWidget();
    const QSize area = parent ? parent->size() : screenSize();
    return {area.width() - slot.form->width(), area.height() - slot.form->height()};
}

// Positions are in hundredths and bounds in pixels, hence the factor 100: with a bound width of
// 800, a posX of 81234 (812.34 px) becomes 80000.
void clamp(WindowSlot& slot, QSize bound) {
    if (slot.posX < 0) slot.posX = 0;
    if (slot.posY < 0) slot.posY = 0;
    if (slot.posX * 0.01 > bound.width()) slot.posX = static_cast<float>(bound.width()) * 100;
    if (slot.posY * 0.01 > bound.height()) slot.posY = static_cast<float>(bound.height()) * 100;
}

} // namespace

// C++ % keeps the sign of the dividend, so the added 360 lifts negatives: -450 % 360 is -90, plus
// 360 is 270, and % 360 leaves 270.
int normalisedHeading(int degrees) {
    return (degrees % 360 + 360) % 360;
}

AnimState::AnimState(Engine& engine) : engine_(engine), desktop_(desktopOf(engine)) {
    desktop_.listen(*this);
}

AnimState::~AnimState() {
    desktop_.stopListening(*this);
}

void AnimState::start(int index) {
    of(index).running = true;
    syncTimer(index);
}

void AnimState::syncTimer(int index) {
    Motion& motion = of(index);
    // A window that cannot move would only tick to do nothing: its timer waits instead.
    const bool ticking = motion.running && motion.sensibility >= 1 && desktop_.inUse(index);
    if (!ticking) {
        if (motion.timer) motion.timer->stop();
        return;
    }
    if (!motion.timer) {
        motion.timer = std::make_unique<QTimer>();
        motion.timer->setInterval(kTickMs);
        connect(motion.timer.get(), &QTimer::timeout, this, [this, index] { tick(index); });
    }
    // Checked because QTimer::start on an active timer restarts its interval and would push back
    // the next tick.
    if (!motion.timer->isActive()) motion.timer->start();
}

void AnimState::fire(const char* event, int index) {
    FireEvent(engine_, event, false, index, true);
}

void AnimState::tick(int index) {
    Motion& motion = of(index);
    if (!desktop_.inUse(index)) {
        motion.running = false;
        syncTimer(index);
        return;
    }
    WindowSlot& slot = desktop_.table[static_cast<std::size_t>(index)];
    if (motion.sensibility < 1 || motion.busy || slot.dragging) return;
    motion.busy = true;
    const QSize bound = bounds(slot);
    // The speed drops before each step, so the tick that brings it to 0 moves nothing and the next
    // one ends the motion with anim:end.
    if (motion.speed <= 0) {
        motion.running = false;
        syncTimer(index);
        if (!slot.canGoOut) clamp(slot, bound);
        fire("anim:end", index);
        motion.busy = false;
        return;
    }
    // Example: speed 500 and friction 5 give 450; at heading 270 sin is -1 and cos 0, so posX
    // grows by 450, 4.5 px to the right. A negative friction raises the speed.
    motion.speed = std::max(motion.speed - motion.friction * 10, 0);
    const double heading = radians(motion.direction);
    slot.posX = static_cast<float>(slot.posX - std::sin(heading) * motion.speed);
    slot.posY = static_cast<float>(slot.posY + std::cos(heading) * motion.speed);
    if (!slot.canGoOut) clamp(slot, bound);
    fire("anim:move", index);

    // Border hits, each turning the heading back from the border before its events fire.
    struct Hit {
        bool reached;
        int turn; // 0: mirror across the vertical, 180: across the horizontal
        const char* event;
    };
    const Hit hits[] = {
        {slot.posX * 0.01 >= bound.width(), 0, "hit:screenborder:right"},
        {slot.posX * 0.01 <= 0, 0, "hit:screenborder:left"},
        {slot.posY * 0.01 >= bound.height(), 180, "hit:screenborder:bottom"},
        {slot.posY * 0.01 <= 0, 180, "hit:screenborder:top"},
    };
    for (const Hit& hit : hits) {
        if (!hit.reached) continue;
        // At the right border heading 270 becomes -270, normalised 90; at the bottom heading 0
        // becomes -180, normalised 180. At a corner both hits apply in turn.
        motion.direction = normalisedHeading(-motion.direction - hit.turn);
        fire(hit.event, index);
        fire("hit:screenborder", index);
    }
    motion.busy = false;
}

void AnimState::windowMade(int index) {
    Motion& motion = of(index);
    motion.speed = 0;
    motion.friction = -1;
    motion.sensibility = -1;
    motion.running = false;
    motion.busy = false;
    syncTimer(index);
}

void AnimState::movablePressed(int index) {
    of(index).speed = 0; // a moving window caught by the mouse stops at its next tick
}

void AnimState::dragEnded(int index, QPoint cursorBefore, QPoint cursor) {
    Motion& motion = of(index);
    const double dx = cursorBefore.x() - cursor.x();
    const double dy = cursorBefore.y() - cursor.y();
    if (dx == 0 || dy == 0 || motion.sensibility < 1) return;
    // dx and dy point from the drag's end back to its start: a drag 100 px right and 100 px down
    // gives atan2(-100, -100) = -135 degrees, plus 90 is -45, normalised 315, which moves right
    // and down.
    motion.direction =
        normalisedHeading(static_cast<int>(std::atan2(dy, dx) * 180 / std::numbers::pi + 90));
    const QSize screen = screenSize();
    // On a 1920 by 1080 screen that drag gives 192000 + 108000 = 300000; times sensibility 2 and
    // divided by 1000 this is 600 hundredths (6 px) per tick. An overflowing product is held at
    // the largest long long.
    const auto across = std::llabs(static_cast<long long>(screen.width() * dx)) +
                        std::llabs(static_cast<long long>(screen.height() * dy));
    long long scaled = 0;
    if (__builtin_mul_overflow(across, static_cast<long long>(motion.sensibility), &scaled))
        scaled = std::numeric_limits<long long>::max();
    motion.speed = static_cast<int>(std::min<long long>(scaled / 1000, INT_MAX));
    if (motion.speed <= 0) return;
    const int axis = desktop_.table[static_cast<std::size_t>(index)].moveAxis;
    if (axis == 1) motion.direction = motion.direction < 180 ? 90 : 270;
    if (axis == 2) motion.direction = motion.direction >= 91 && motion.direction <= 269 ? 180 : 0;
    fire("anim:start", index);
    start(index);
}

} // namespace zov
