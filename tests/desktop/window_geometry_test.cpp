// Position, size, frame, monitor, saved positions and parents of windows.
#include "desktop_fixture.h"

#include <QGuiApplication>
#include <QScreen>

namespace zov::testing {
namespace {

// A borderless window's left and top are applied by the idle pass, so the test waits for the form
// to reach them.
TEST_F(DesktopTest, TheIdlePassPlacesBorderlessWindowsOnly) {
    startEngine();
    expectRows({{"window.create()", "1"},
                {"window.1.clientarea(100, 80)", ""},
                {"window.1.left(100)", ""},
                {"window.1.top(120)", ""}});
    EXPECT_TRUE(waitUntil([&] { return form(1).pos() == QPoint(100, 120); })) << form(1).x();
    EXPECT_EQ(run("window.1.left()"), "100");

    // A framed window is placed by the user and the window manager.
    expectRows({{"window.1.borderstyle(3)", ""}, {"window.1.left(300)", ""}});
    settle();
    // posX keeps the requested left times 100, 300 becoming 30000, even though the framed window
    // is not moved there.
    EXPECT_EQ(desktop->table[1].posX, 30000);
    EXPECT_NE(form(1).x(), 300);

    // Unless the script keeps placing it.
    expectRows({{"window.1.borderstyle(3, 1)", ""}});
    // With 1 as the second argument of borderstyle the idle pass places the framed window as well.
    EXPECT_TRUE(waitUntil([&] { return form(1).x() == 300; })) << form(1).x();
}

// Size and position are checked before the idle pass has run, which is why only the position is
// awaited.
TEST_F(DesktopTest, PositionsAndSizesOfABorderlessWindow) {
    startEngine();
    expectRows({
        {"window.create()", "1"},
        {"window.1.pos(10, 20, 150, 100)", ""},
        // A new size applies at once, the position at the next idle pass.
        {"window.1.width()", "150"},
        {"window.1.height()", "100"},
        {"window.1.clientwidth()", "150"},
        {"window.1.clientheight()", "100"},
        {"window.1.border.left()", "0"},
        {"window.1.border.top()", "0"},
        {"window.1.border.right()", "0"},
        {"window.1.border.bottom()", "0"},
    });
    EXPECT_TRUE(waitUntil([&] { return form(1).pos() == QPoint(10, 20); }));
    // pos.rel adds to the current position: (10, 20) moved by (5, -5) is (15, 15).
    expectRows({{"window.1.pos.rel(5, -5)", ""}});
    EXPECT_TRUE(waitUntil([&] { return form(1).pos() == QPoint(15, 15); }));
    // pos.now applies without waiting for the idle pass; its last two arguments, 7 and 8, go to
    // grabX and grabY. The borders are 0 here, so clientheight(65) makes the height 65 too.
    expectRows({
        {"window.1.pos.now(40, 50, 160, 110, 7, 8)", ""},
        {"window.1.left()", "40"},
        {"window.1.top()", "50"},
        {"window.1.width()", "160"},
        {"window.1.width(90)", ""},
        {"window.1.height(70)", ""},
        {"window.1.clientarea()", ""}, // the defaults: 50 by 50
        {"window.1.clientwidth()", "50"},
        {"window.1.clientheight(65)", ""},
        {"window.1.height()", "65"},
        // Missing arguments of pos keep the window's own values.
        {"window.1.pos(\"\", \"\", 120)", ""},
        {"window.1.width()", "120"},
        {"window.1.height()", "65"},
    });
    EXPECT_EQ(desktop->table[1].grabX, 7);
    EXPECT_EQ(desktop->table[1].grabY, 8);
}

// The client size is the window's size less its frame on each side: width 300 with borders of 1
// and 1 gives a client width of 298.
TEST_F(DesktopTest, AFramedWindowCountsItsFrameInItsSize) {
    startEngine();
    expectRows({{"window.create()", "1"},
                {"window.1.clientarea(100, 80)", ""},
                {"window.1.borderstyle(3)", ""}});
    // The frame appears only once the window manager has framed the window, so the test waits for
    // a non-zero top border.
    ASSERT_TRUE(waitUntil([&] { return run("window.1.border.top()") != "0"; }))
        << "the window manager gave the window no frame";
    const int left = std::stoi(run("window.1.border.left()"));
    const int right = std::stoi(run("window.1.border.right()"));
    const int top = std::stoi(run("window.1.border.top()"));
    const int bottom = std::stoi(run("window.1.border.bottom()"));
    EXPECT_GT(top, left); // the title bar
    expectRows({{"window.1.width(300)", ""}, {"window.1.height(200)", ""}});
    EXPECT_EQ(run("window.1.clientwidth()"), std::to_string(300 - left - right));
    EXPECT_EQ(run("window.1.clientheight()"), std::to_string(200 - top - bottom));
    EXPECT_EQ(run("window.1.width()"), "300");
}

// While maximized, clientwidth and clientarea change nothing; back in state 0 the window returns
// to 120 and the same call applies.
TEST_F(DesktopTest, ClientSizeChangesOnlyInTheNormalState) {
    startEngine();
    expectRows({{"window.create()", "1"}, {"window.1.clientarea(120, 90)", ""}});
    expectRows({{"window.1.state(2)", ""}, {"window.1.state()", "2"}});
    ASSERT_TRUE(waitUntil([&] { return form(1).width() > 120; })) << "not maximized";
    settle();
    const std::string maximized = run("window.1.clientwidth()");
    expectRows({
        {"window.1.clientwidth(300)", ""},
        {"window.1.clientwidth()", maximized},
        {"window.1.clientarea(300, 300)", ""},
        {"window.1.clientwidth()", maximized},
        {"window.1.state(0)", ""},
    });
    ASSERT_TRUE(waitUntil([&] { return form(1).width() == 120; }));
    expectRows({
        {"window.1.state()", "0"},
        {"window.1.clientwidth(300)", ""},
        {"window.1.clientwidth()", "300"},
    });
}

// A single window on the primary screen reports monitor 0 with that screen's geometry.
TEST_F(DesktopTest, MonitorOfTheWindow) {
    startEngine();
    ASSERT_EQ(run("window.create()"), "1");
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    expectRows({
        {"window.1.monitor.index()", "0"},
        {"window.1.monitor.left()", std::to_string(screen.left())},
        {"window.1.monitor.top()", std::to_string(screen.top())},
        {"window.1.monitor.width()", std::to_string(screen.width())},
        {"window.1.monitor.height()", std::to_string(screen.height())},
    });
}

// Saved names match regardless of case, an unknown one answers 0 and leaves the window where it
// is, and a save without a name goes under the window's index 1.
TEST_F(DesktopTest, SavedPositionsComeBackByName) {
    startEngine();
    expectRows({
        {"window.create()", "1"},
        {"window.1.pos.now(30, 40, 120, 80)", ""},
        {"window.1.pos.save(home)", ""},
        {"window.1.pos.save()", ""}, // under the window index
        {"window.1.pos.now(300, 310, 60, 50)", ""},
        {"window.1.pos.load(nowhere)", "0"},
        {"window.1.left()", "300"},
        {"window.1.width()", "60"},
        {"window.1.pos.load(HOME)", "1"},
        {"window.1.left()", "30"},
        {"window.1.top()", "40"},
        {"window.1.width()", "120"},
        {"window.1.height()", "80"},
        {"window.1.pos.now(300, 310, 60, 50)", ""},
        {"window.1.pos.load(1)", "1"},
        {"window.1.width()", "120"},
    });
    // Loading left 30 and top 40 stores them times 100, as 3000 and 4000.
    EXPECT_EQ(desktop->table[1].posX, 3000);
    EXPECT_EQ(desktop->table[1].posY, 4000);
}

// Once inside window 1, window 2's position counts from window 1's corner. A window is never put
// inside itself or its own child, and an empty parent makes it top-level again, so both end with
// no parent widget.
TEST_F(DesktopTest, WindowsMoveIntoOthersAndOutAgain) {
    startEngine();
    expectRows({
        {"window.create()", "1"},
        {"window.1.pos.now(100, 110, 200, 150)", ""},
        {"window.create()", "2"},
        {"window.2.getparentid()", ""},
        {"window.2.parent.width()", ""},
        {"window.2.parent(1)", ""},
        {"window.2.getparentid()", "1"},
        {"window.2.parent.left()", "100"},
        {"window.2.parent.top()", "110"},
        {"window.2.parent.width()", "200"},
        {"window.2.parent.height()", "150"},
        {"window.2.pos.now(5, 6, 20, 20)", ""},
        {"window.2.left()", "5"}, // in the parent's coordinates
        // Never inside itself or inside its own child.
        {"window.1.parent(2)", ""},
        {"window.1.getparentid()", ""},
        {"window.2.parent(2)", ""},
        {"window.2.getparentid()", "1"},
        {"window.2.parent(\"\")", ""},
        {"window.2.getparentid()", ""},
    });
    EXPECT_TRUE(form(2).isWindow());
    EXPECT_EQ(form(2).parentWidget(), nullptr);
    EXPECT_EQ(form(1).parentWidget(), nullptr);
}

// The timer starts disabled with a delay of 1000; at 20 it must tick at least three times.
TEST_F(DesktopTest, TheWindowTimerTicksWhileEnabled) {
    startEngine(R"q(
event.window:timer
var.inc(ticks)
event.end
)q");
    run("&ticks = 0");
    expectRows({
        {"window.create()", "1"},
        {"window.1.timer.enabled()", "0"},
        {"window.1.timer.delay()", "1000"},
        {"window.1.timer.delay(20)", ""},
        {"window.1.timer.enabled(1)", ""},
        {"window.1.timer.enabled()", "1"},
        {"window.1.timer.delay()", "20"},
    });
    EXPECT_TRUE(waitUntil([&] { return std::stoi(var("ticks")) >= 3; }));
    // Once disabled, the count must not grow across an idle pass.
    expectRows({{"window.1.timer.enabled(0)", ""}});
    const std::string stopped = var("ticks");
    settle();
    EXPECT_EQ(var("ticks"), stopped);
    // A delay of 0 keeps the timer enabled without ticks.
    expectRows({{"window.1.timer.delay(0)", ""}, {"window.1.timer.enabled(1)", ""}});
    settle();
    EXPECT_EQ(var("ticks"), stopped);
    EXPECT_EQ(run("window.1.timer.enabled()"), "1");
}

} // namespace
} // namespace zov::testing
