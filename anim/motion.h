// The motion of script windows: each window's heading, speed, friction and throw sensitivity,
// its 20 ms motion tick while it moves, and the throw at the end of a drag. The state of the
// anim area (stateOf<AnimState>), made the first time a script uses `anim`: until a script sets
// a window's sensibility, no window can move, so nothing here is needed before.
#pragma once

#include "window_listener.h"
#include "window_slot.h"

#include <QObject>
#include <QTimer>
#include <array>
#include <memory>

namespace zov {

class Desktop;
class Engine;

struct Motion {
    int direction = 0;             // degrees: 0 moves down, 90 left, 180 up, 270 right
    int speed = 0;                 // hundredths of a pixel per tick
    int friction = -1;             // tenths of a pixel of speed lost per tick
    int sensibility = -1;          // throw sensitivity in thousandths; no motion below 1
    bool running = false;          // the window is in motion: its tick is due every 20 ms
    bool busy = false;             // the tick runs (its events may process messages)
    std::unique_ptr<QTimer> timer; // made the first time the window moves
};

class AnimState : public QObject, public WindowListener {
public:
    explicit AnimState(Engine& engine);
    ~AnimState() override;

    Motion& of(int index) { return motions_[static_cast<std::size_t>(index)]; }

    // Starts the window's motion: its tick runs every 20 ms until the speed runs out. A window
    // whose sensibility is below 1 does not move; its timer waits until it can.
    void start(int index);
    // The sensibility changed: a window in motion that can now move starts ticking, one that
    // cannot stops waking the engine.
    void sensibilityChanged(int index) { syncTimer(index); }
    // One motion step of the window.
    void tick(int index);

    // WindowListener.
    void windowMade(int index) override;
    void movablePressed(int index) override;
    void dragEnded(int index, QPoint cursorBefore, QPoint cursor) override;

private:
    void syncTimer(int index);
    void fire(const char* event, int index);

    Engine& engine_;
    Desktop& desktop_;
    std::array<Motion, kWindowSlots> motions_;
};

// A heading brought into 0..359.
int normalisedHeading(int degrees);

} // namespace zov
