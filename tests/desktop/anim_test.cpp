// The anim command and the motion tick, stepped by the test one tick at a time so that positions
// and event order are compared, never timings.
#include "anim_command.h"
#include "desktop_fixture.h"
#include "engine.h"
#include "motion.h"

#include <QGuiApplication>
#include <QScreen>

namespace zov::testing {
namespace {

// Each handler appends to &log, except anim:move, which appends one "m" to &moves, so its length
// counts move events. A right border hit fires its own event before the general one, as the log
// "right,hit," shows.
constexpr std::string_view kMotionEvents = R"q(
event.anim:start
&log = &log"start,"
event.end
event.anim:move
&moves = &moves"m"
event.end
event.anim:end
&log = &log"end,"
event.end
event.hit:screenborder:right
&log = &log"right,"
event.end
event.hit:screenborder:left
&log = &log"left,"
event.end
event.hit:screenborder:bottom
&log = &log"bottom,"
event.end
event.hit:screenborder
&log = &log"hit,"
event.end
)q";

class AnimTest : public DesktopTest {
protected:
    // A 100 by 100 window 1 at (x, y), ready to move, its timer held back: the test ticks.
    void movingWindow(int x, int y) {
        startEngine(kMotionEvents);
        run("&log = \"\"");
        run("&moves = \"\"");
        // create(1) must give index 1, the window that motion(), tick() and slot() address.
        ASSERT_EQ(run("window.create(1)"), "1");
        run("window.1.width(100)");
        run("window.1.height(100)");
        run("window.1.left(" + std::to_string(x) + ")");
        run("window.1.top(" + std::to_string(y) + ")");
    }
    // The motion record of window 1, kept in the engine's AnimState.
    Motion& motion() { return stateOf<AnimState>(*engine).of(1); }
    void holdTimer() {
        // With the timer stopped, only tick() moves the window, so positions can be counted
        // exactly.
        if (motion().timer) motion().timer->stop();
    }
    void tick() { stateOf<AnimState>(*engine).tick(1); }
    WindowSlot& slot() { return desktop->table[1]; }
};

// Setting direction d stores (270 − d) mod 360: 0 gives 270 and 300 gives 330. turn.right adds and
// turn.left subtracts, with wrap: 330 + 50 = 20, then 20 − 30 = 350. Before any setting,
// sensibility and friction read -1 and speed reads 0.
TEST_F(AnimTest, KeywordsSetAndGiveTheMotionOfAWindow) {
    startEngine();
    run("window.create()");
    expectRows({
        {"anim.1.direction(0)", ""},
        {"anim.1.direction()", "270"},
        {"anim.1.direction(300)", ""},
        {"anim.1.direction()", "330"},
        {"anim.1.turn.right(50)", ""},
        {"anim.1.direction()", "20"},
        {"anim.1.turn.left(30)", ""},
        {"anim.1.direction()", "350"},
        {"anim.1.sensibility()", "-1"},
        {"anim.1.friction()", "-1"},
        {"anim.1.speed()", "0"},
        {"anim.1.sensibility(500)", ""},
        {"anim.1.friction(2)", ""},
        {"anim.1.speed(12)", ""},
        {"anim.1.sensibility()", "500"},
        {"anim.1.friction()", "2"},
        {"anim.1.speed()", "12"},
    });
    expectError("anim.7.speed(1)", "The window index is invalid.");
    // A keyword the command does not know goes to the script's functions.
    expectError("anim.1.turn.around(1)", "Syntax Error or Unknown keyword or function");
}

TEST_F(AnimTest, FrictionSlowsTheWindowTickByTickUntilItStops) {
    movingWindow(10, 10);
    run("anim.1.sensibility(1)");
    run("anim.1.friction(1)");
    run("anim.1.speed(10)");
    holdTimer();
    // Heading 0 moves down: 9.9, 9.8, 9.7 ... pixels a tick.
    float before = slot().posY;
    // Positions are in hundredths of a pixel. Speed 10 less friction 1 moves 990 on the first
    // tick, 980 on the next, and so on down to 10 on the 99th.
    for (int expected = 990; expected > 0; expected -= 10) {
        tick();
        EXPECT_FLOAT_EQ(slot().posY - before, static_cast<float>(expected));
        before = slot().posY;
    }
    tick(); // the 100th tick takes the speed to 0 and moves nothing
    EXPECT_FLOAT_EQ(slot().posY, before);
    EXPECT_EQ(var("log"), "");
    tick(); // the 101st tick ends the motion
    EXPECT_EQ(var("log"), "end,");
    // move fired on each of the first 100 ticks; end fired only once the motion stopped.
    EXPECT_EQ(var("moves").size(), 100u);
    EXPECT_FALSE(motion().running);
}

TEST_F(AnimTest, AWindowThatCannotMoveNeitherMovesNorWakesTheEngine) {
    movingWindow(10, 10);
    run("anim.1.speed(10)"); // sensibility -1: no motion
    // With sensibility -1 the motion counts as running while its timer stays idle, so a tick
    // changes nothing.
    EXPECT_TRUE(motion().running);
    EXPECT_FALSE(motion().timer && motion().timer->isActive());
    const float before = slot().posY;
    tick();
    EXPECT_FLOAT_EQ(slot().posY, before);
    run("anim.1.sensibility(1)"); // now it can: its tick runs
    ASSERT_TRUE(motion().timer);
    EXPECT_TRUE(motion().timer->isActive());
    // Held again so the timer started by the new sensibility does not move the window later.
    holdTimer();
}

TEST_F(AnimTest, BorderHitsMirrorTheHeadingAndFireInOrder) {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // The window stands 5 pixels short of the right border, so a 10-pixel tick would pass it by 5.
    movingWindow(screen.width() - 105, 200);
    run("anim.1.sensibility(1)");
    run("anim.1.friction(0)");
    run("anim.1.direction(0)"); // to the right
    run("anim.1.speed(10)");
    holdTimer();
    tick();
    // The position is held at the border, width − 100 pixels, times 100 for hundredths, and the
    // heading turns from 270 to 90.
    EXPECT_FLOAT_EQ(slot().posX, static_cast<float>(screen.width() - 100) * 100);
    EXPECT_EQ(var("log"), "right,hit,");
    EXPECT_EQ(run("anim.1.direction()"), "90"); // now to the left
    tick();
    // The next tick moves 10 pixels back to the left and fires no border event.
    EXPECT_FLOAT_EQ(slot().posX, static_cast<float>(screen.width() - 110) * 100);
    EXPECT_EQ(var("log"), "right,hit,");
}

TEST_F(AnimTest, MoveStepsAgainstOrAlongTheHeading) {
    movingWindow(100, 100);
    run("anim.1.direction(0)"); // internal 270: to the right
    const float x = slot().posX;
    run("anim.1.move(500)");
    // move(500) steps 500 hundredths against the heading, here to the left. The two
    // move.ahead(500) calls then go along it, ending 500 to the right of the start.
    EXPECT_NEAR(slot().posX, x - 500, 0.01);
    run("anim.1.move.ahead(500)");
    run("anim.1.move.ahead(500)");
    EXPECT_NEAR(slot().posX, x + 500, 0.01);
}

TEST_F(AnimTest, APressStopsAMovingWindowAndANewWindowStartsAtRest) {
    movingWindow(10, 10);
    run("anim.1.sensibility(1)");
    run("anim.1.friction(0)");
    run("anim.1.speed(10)");
    holdTimer();
    // A press stops the moving window, and the next tick fires end.
    stateOf<AnimState>(*engine).movablePressed(1);
    tick();
    EXPECT_EQ(var("log"), "end,");
    run("window.1.close()");
    run("anim.main.sensibility(1)"); // the state lives on; window 1 is made again below
    ASSERT_EQ(run("window.create()"), "1");
    // The new window 1 starts with the default -1 settings, not those of the closed window.
    expectRows({{"anim.1.sensibility()", "-1"}, {"anim.1.friction()", "-1"}});
}

TEST_F(AnimTest, AThrowSetsHeadingAndSpeedFromTheLastCursorMoves) {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    struct Case {
        const char* name;
        std::string movable; // the window's movable rule
        QPoint before, now;
        int sensibility;
        int direction; // -1: no throw
    };
    const Case cases[] = {
        {"up and to the left", "1", {200, 200}, {190, 195}, 1, 116},
        {"horizontal only", "xonly", {200, 200}, {190, 195}, 1, 90},
        {"vertical only", "yonly", {200, 200}, {190, 195}, 1, 180},
        {"straight across: no throw", "1", {200, 200}, {190, 200}, 1, -1},
        {"no sensibility: no throw", "1", {200, 200}, {190, 195}, 0, -1},
    };
    movingWindow(300, 300);
    for (const auto& c : cases) {
        run("window.1.movable(" + c.movable + ")");
        run("anim.1.sensibility(" + std::to_string(c.sensibility) + ")");
        // The window is reused, so each case starts from rest with an empty log.
        run("anim.1.speed(0)");
        run("&log = \"\"");
        stateOf<AnimState>(*engine).dragEnded(1, c.before, c.now);
        // The throw starts the timer; stopping it keeps the window still for later cases.
        holdTimer();
        if (c.direction < 0) {
            EXPECT_EQ(motion().speed, 0) << c.name;
            EXPECT_EQ(var("log"), "") << c.name;
            continue;
        }
        EXPECT_EQ(var("log"), "start,") << c.name;
        EXPECT_EQ(motion().direction, c.direction) << c.name;
        // Each cursor step is scaled by the screen size, then multiplied by the sensibility and
        // divided by 1000 in integers. On a 1920 by 1080 screen, steps of 10 and 5 give (19200 +
        // 5400) × 1 / 1000 = 24.
        const int across = std::abs(screen.width() * (c.before.x() - c.now.x())) +
                           std::abs(screen.height() * (c.before.y() - c.now.y()));
        EXPECT_EQ(motion().speed, across * c.sensibility / 1000) << c.name;
        EXPECT_TRUE(motion().running) << c.name;
    }
}

} // namespace
} // namespace zov::testing
