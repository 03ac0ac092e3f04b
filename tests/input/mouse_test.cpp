// The mouse command on the test session's X server: the real pointer moved and read, clicks that
// arrive at a window as the user's would, the cursor shown over the engine's windows, and bad
// input.
#include "cursor_bytes.h"
#include "desktop_fixture.h"
#include "mouse_cursor.h"
#include "x11_probe.h"
#include "x_outside.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace zov::testing {
namespace {

// A script whose mouse handlers append each event's name to &log. The tests then compare the order
// in which down, up, click and right click reach the main window.
constexpr std::string_view kClickLog = R"(
event.mouse:down
&log = &log"down;"
event.end
event.mouse:up
&log = &log"up;"
event.end
event.mouse:click
&log = &log"click;"
event.end
event.mouse:rightclick
&log = &log"rightclick;"
event.end
)";

// Side of the cursor files these tests load. outside.cursor() must report it back as both width
// and height.
constexpr int kSide = 32;

// The main window at 100, 100, 200 by 150.
class MouseTest : public DesktopTest {
protected:
    // The loop polls until the window reports the requested geometry, because the new position
    // does not show at once. settle(20) lets events run between checks.
    void placeMainWindow(std::string_view script = {}) {
        startEngine(script);
        run("window.0.pos(100, 100, 200, 150)");
        ASSERT_TRUE(waitUntil([&] {
            settle(20);
            return form(0).geometry() == QRect(100, 100, 200, 150);
        }));
    }

    // Each call writes a new numbered file, so an earlier path stays valid after later loads. The
    // files live in the temporary folder and go with it. EXPECT is used here rather than ASSERT,
    // because gtest's ASSERT cannot return from a function that returns a value.
    std::string writeFile(const QByteArray& bytes) {
        const QString path =
            files_.filePath(QString::number(++fileCount_) + QStringLiteral(".cur"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path.toStdString();
    }

    // The cursor shown at a point inside the main window, once it is no longer `before`.
    XOutside::Cursor cursorChangedFrom(const XOutside::Cursor& before) {
        XOutside::Cursor now;
        // The result of waitUntil is ignored: on a timeout the last cursor read is returned, and
        // the caller's checks fail on it. A change of pixels or of hotX counts as a change.
        waitUntil([&] {
            now = outside.cursor();
            return now.pixels != before.pixels || now.hotX != before.hotX;
        });
        return now;
    }

    // The session's X server as a separate client sees it, used to move and read the real pointer
    // and to read the cursor shown.
    XOutside outside;

private:
    QTemporaryDir files_;
    int fileCount_ = 0;
};

TEST_F(MouseTest, PosMovesTheRealPointerAndKeepsItOnTheScreen) {
    startEngine();
    run("mouse.pos(210, 320)");
    EXPECT_EQ(outside.pointer().x, 210);
    EXPECT_EQ(outside.pointer().y, 320);
    expectRows({{"mouse.x()", "210"}, {"mouse.y()", "320"}});
    outside.movePointer(5, 7);
    expectRows({{"mouse.x()", "5"}, {"mouse.y()", "7"}});
    run("mouse.pos(100000, -100000)");
    // The screen is 1280 wide, so x is clamped to 1279. The negative y is clamped to 0.
    EXPECT_EQ(outside.pointer().x, 1279);
    EXPECT_EQ(outside.pointer().y, 0);
    run("mouse.pos()");
    EXPECT_EQ(outside.pointer().x, 0);
}

// Coordinates are relative to the window's left and top edges at 100, 100. So 110, 125 gives 10,
// 25, and 50, 60 gives -50, -40, left of and above the window.
TEST_F(MouseTest, PositionFromAWindowsEdges) {
    placeMainWindow();
    run("mouse.pos(110, 125)");
    expectRows({{"mouse.0.x()", "10"}, {"mouse.main.y()", "25"}});
    run("mouse.pos(50, 60)");
    expectRows({{"mouse.0.x()", "-50"}, {"mouse.0.y()", "-40"}});
}

TEST_F(MouseTest, ButtonsArriveAtTheWindowAsEvents) {
    placeMainWindow(kClickLog);
    run("mouse.pos(150, 150)");
    settle(100);
    run("mouse.button.left.click()");
    // Streaming the log into the failure message shows which events arrived and in what order.
    ASSERT_TRUE(waitUntil([&] { return var("log") == "down;up;click;"; })) << var("log");
    settle(800); // no double click
    run("&log = \"\"");
    run("mouse.button.left.down()");
    // After down alone only "down;" arrives; up then completes the same three events as a click.
    ASSERT_TRUE(waitUntil([&] { return var("log") == "down;"; })) << var("log");
    run("mouse.button.left.up()");
    ASSERT_TRUE(waitUntil([&] { return var("log") == "down;up;click;"; })) << var("log");

    // The right button, on a main window that a right click does not close.
    run("window.main.autoclose(1, 0)");
    run("&log = \"\"");
    run("mouse.button.right.down()");
    settle(100);
    // Key state 2 reads the right button as held while it is down, and as released after up.
    EXPECT_EQ(run("keyboard.keystate(2)"), "1");
    run("mouse.button.right.up()");
    ASSERT_TRUE(waitUntil([&] { return var("log") == "rightclick;"; })) << var("log");
    EXPECT_EQ(run("keyboard.keystate(2)"), "0");
}

TEST_F(MouseTest, IsOverEngineOnlyOverTheEnginesWindows) {
    placeMainWindow();
    // A window of another client: being over any window must not count as being over the engine.
    X11Probe probe;
    probe.createWindow("another program");
    settle(300);
    run("mouse.pos(150, 150)");
    settle(100);
    expectRows({{"mouse.isoverzov()", "1"}, {"mouse.isovervek()", "1"}});
    ASSERT_TRUE(waitUntil([&] { return run("mouse.0.isoverwindow()") == "1"; }));
    run("mouse.pos(1270, 1010)"); // the bare root window
    expectRows({{"mouse.isoverzov()", "0"}});
    ASSERT_TRUE(waitUntil([&] { return run("mouse.0.isoverwindow()") == "0"; }));
}

TEST_F(MouseTest, CursorLoadedFromAFileShowsWithItsHotSpot) {
    placeMainWindow();
    run("mouse.pos(150, 150)");
    settle(200);
    // The arrow shown before any load is the reference that later steps must return to.
    const XOutside::Cursor arrow = outside.cursor();
    const std::string file = writeFile(cursorFileBytes(
        kSide, 32, QPoint(3, 5), [](int x, int y) { return redCorner(x, y, kSide); }));
    run("mouse.load(\"" + file + "\")");
    const XOutside::Cursor loaded = cursorChangedFrom(arrow);
    ASSERT_EQ(loaded.width, kSide);
    ASSERT_EQ(loaded.height, kSide);
    EXPECT_EQ(loaded.hotX, 3);
    EXPECT_EQ(loaded.hotY, 5);
    // Pixel 0 is the top-left pixel, inside the red quarter; in 0xAARRGGBB it reads as opaque red.
    EXPECT_EQ(loaded.pixels[0], 0xFFFF0000u);
    EXPECT_EQ(loaded.pixels[kSide * kSide - 1] >> 24, 0u);

    // A damaged file leaves no user-defined shape: the arrow again.
    QByteArray damaged = cursorFileBytes(kSide, 32, QPoint(3, 5), [](int, int) { return 0u; });
    // Cutting the file in half leaves the picture incomplete, so the load fails.
    damaged.truncate(damaged.size() / 2);
    run("mouse.load(\"" + writeFile(damaged) + "\")");
    EXPECT_EQ(cursorChangedFrom(loaded).pixels, arrow.pixels);
    run("mouse.load(\"/no/such/file.cur\")");
    run("mouse.cursor(userdefined)");
    settle(100);
    EXPECT_EQ(outside.cursor().pixels, arrow.pixels);
    // Neither the damaged file nor the missing one raised a script error.
    EXPECT_EQ(lastError(), "");

    // Loaded without taking it: shown once a window asks for it.
    run("mouse.load(\"" + file + "\", 0)");
    settle(100);
    EXPECT_EQ(outside.cursor().pixels, arrow.pixels);
    run("mouse.0.cursor(userdefined)");
    EXPECT_EQ(cursorChangedFrom(arrow).hotY, 5);
}

// True when every pixel has alpha 0, that is when nothing of the cursor is visible.
bool blank(const XOutside::Cursor& cursor) {
    for (const auto pixel : cursor.pixels)
        if (pixel >> 24) return false;
    return true;
}

// Hiding counts: each visible(0) must be matched by a visible(1) before the cursor shows again.
TEST_F(MouseTest, VisibleCountsLikeTheSystem) {
    placeMainWindow();
    run("mouse.pos(150, 150)");
    settle(200);
    const XOutside::Cursor arrow = outside.cursor();
    ASSERT_FALSE(blank(arrow));
    run("mouse.visible(0)");
    EXPECT_TRUE(blank(cursorChangedFrom(arrow)));
    run("mouse.visible(0)");
    run("mouse.visible(1)");
    settle(100);
    EXPECT_TRUE(blank(outside.cursor())) << "hidden twice, shown once: still hidden";
    run("mouse.visible(1)");
    // The loop waits until the blank cursor gives way, then compares with the original arrow.
    EXPECT_EQ(cursorChangedFrom(outside.cursor()).pixels, arrow.pixels);
}

TEST_F(MouseTest, SettingsAndBadInput) {
    startEngine();
    run("mouse.fingerdriven(1)");
    // Both settings are checked in the engine's state directly, not only through script.
    EXPECT_TRUE(desktop->fingerDriven);
    run("mouse.rightclickmode(2)");
    EXPECT_EQ(stateOf<MouseState>(*engine).rightClickMode, 2);
    // Window indexes outside the table, whether too large or negative, give the window error
    // rather than a syntax error.
    for (const auto* statement :
         {"mouse.300.x()", "mouse.7.cursor(edit)", "mouse.-1.isoverwindow()"})
        expectError(statement, "The window index is invalid.");
    for (const auto* statement : {"mouse.button.middle.click()", "mouse.300.nokeyword()",
                                  "mouse.0.nokeyword()", "mouse.button.left.twice()"})
        expectError(statement, "Syntax Error or Unknown keyword or function");
}

} // namespace
} // namespace zov::testing
