// The window table: slots, counts, groups, designations, closing and its events.
#include "desktop_fixture.h"

#include <QCoreApplication>
#include <QImage>
#include <filesystem>

namespace zov::testing {
namespace {

// This is the single error text for a designation that names no window and for an unknown
// sub-keyword.
constexpr std::string_view kUnknownKeyword = "Syntax Error or Unknown keyword or function";

// The load handler counts the windows when it runs. The count of 1 shows it fired while the main
// window alone existed, and slot 0 answers both to "main" and to "0".
TEST_F(DesktopTest, LoadFiresOnceTheMainWindowStartsAndFindsOneWindow) {
    startEngine(R"q(
event.load
&loaded = window.count()
event.end
)q");
    EXPECT_EQ(var("loaded"), "1");
    expectRows({{"window.count()", "1"}, {"window.exists(main)", "1"}, {"window.exists(0)", "1"}});
}

// window.count() includes the main window in slot 0, so three created windows count 4. A freed
// slot is reused before any higher one, and an empty designation names no window.
TEST_F(DesktopTest, CreatedWindowsTakeTheLowestFreeSlot) {
    startEngine();
    expectRows({
        {"window.create()", "1"},
        {"window.create()", "2"},
        {"window.create()", "3"},
        {"window.count()", "4"},
        {"window.2.close()", "1"},
        {"window.exists(2)", "0"},
        {"window.count()", "3"},
        {"window.create()", "2"},
        {"window.exists(2)", "1"},
        {"window.exists(4)", "0"},
        {"window.exists(\"\")", "0"},
    });
    EXPECT_EQ(desktop->windowCount, 4);
}

TEST_F(DesktopTest, CreationWithEverySlotTakenGivesNothing) {
    startEngine();
    // Slots are filled directly until the count reaches 255. With no slot free, create gives an
    // empty result rather than an error.
    for (int index = 1; index < kWindowSlots; ++index)
        desktop->createWindow(-1);
    expectRows({{"window.count()", "255"}, {"window.create()", ""}});
}

// Group lists are joined with ^^ and scan every slot below the window count. The freed slot 2,
// under a count of 4, therefore shows up with the main window among those with no group name.
TEST_F(DesktopTest, GroupListsCoverSlotsBelowTheWindowCount) {
    startEngine();
    expectRows({
        {"window.create(1, clock)", "1"},
        {"window.create(1, dial)", "2"},
        {"window.create(1, clock)", "3"},
        {"window.2.close()", "1"},
        {"window.group.getlist(clock)", "1^^3"},
        {"window.group.count(clock)", "2"},
        // The main window has no group and slot 2 is free: both have no group name.
        {"window.group.getlist(\"\")", "0^^2"},
        {"window.group.count(\"\")", "2"},
        {"window.group.getlist(nobody)", ""},
        {"window.group.count(nobody)", "0"},
    });
}

// group.get() hands the script a copy, so changing the variable that took it leaves the window's
// group as clock.
TEST_F(DesktopTest, GroupGetGivesACopyOfTheName) {
    startEngine();
    expectRows({
        {"window.create(1, clock)", "1"},
        {"window.1.group.get()", "clock"},
        {"&group = window.1.group.get()", ""},
        {"&group = &group-changed", ""},
        {"window.1.group.get()", "clock"},
        {"window.1.group.set(dial)", ""},
        {"window.1.group.get()", "dial"},
        {"window.1.group.set(\"\")", ""},
        {"window.1.group.get()", ""},
        {"window.group.getlist(\"\")", "0^^1"},
    });
    EXPECT_EQ(var("group"), "clock-changed");
}

// Out-of-range, negative and free designations, a group in place of an index, and unknown
// sub-keywords all give the same unknown-keyword error, not an index error.
TEST_F(DesktopTest, DesignationsThatNameNoWindowGoToTheFallback) {
    startEngine();
    ASSERT_EQ(run("window.create()"), "1");
    for (const std::string_view statement : {
             "window.300.title(x)",
             "window.-1.title(x)",
             "window.255.title(x)",
             "window.2.title(x)", // a free slot
             "window.group.title(x)",
             "window.1.nosuchkeyword()",
             "window.1.pos.nowhere()",
             "window.1.timer.nowhere()",
             "window.1.monitor.nowhere()",
             "window.1.group.nowhere()",
             "window.1.parent.nowhere()",
             // Sub-keywords that the look, tray and app-bar keywords do not have.
             "window.1.shape(x)",
             "window.1.statusicon.blink()",
             "window.1.appbar.register()",
             "window.1.image.save(x)",
         })
        expectError(statement, kUnknownKeyword);
    // A side the frame has not is no error: it reads nothing.
    expectRows({{"window.1.border.middle()", ""}});
}

// Slot 0 refuses close() under either name, and the count stays at 1.
TEST_F(DesktopTest, TheMainWindowClosesOnlyWithTheEngine) {
    startEngine();
    expectError("window.0.close()", "The window index is invalid.");
    expectError("window.main.close()", "The window index is invalid.");
    EXPECT_EQ(run("window.count()"), "1");
}

TEST_F(DesktopTest, ClosingFiresUnloadWithTheGroupThenWindowCloseWithout) {
    startEngine(R"q(
event.unload:clock
&log = &log"unload:clock,"
&author = window.eventauthor()
event.end
event.unload
&log = &log"unload,"
event.end
event.window:close
&log = &log"window:close,"
event.end
event.window:close:clock
&log = &log"window:close:clock,"
event.end
)q");
    run("&log = \"\"");
    ASSERT_EQ(run("window.create(1, clock)"), "1");
    run("window.1.close()");
    // "unload" runs at once, inside the statement, with the group; "window:close" follows
    // without it, since the group name is released first.
    EXPECT_TRUE(waitUntil([&] { return var("log") == "unload:clock,window:close,"; }))
        << var("log");
    // Inside the unload handler, eventauthor() reads the index of the window being closed.
    EXPECT_EQ(var("author"), "1");
    EXPECT_EQ(run("window.exists(1)"), "0");
}

// Closing a parent closes the windows nested in it. The unload log shows the parent first, then
// each level inside it in turn.
TEST_F(DesktopTest, ClosingAWindowClosesTheWindowsInsideIt) {
    startEngine(R"q(
event.unload
&log = &log"unload"window.eventauthor()","
event.end
)q");
    run("&log = \"\"");
    expectRows({
        {"window.create()", "1"},
        {"window.1.create()", "2"},
        {"window.2.create()", "3"},
        {"window.2.getparentid()", "1"},
    });
    run("window.1.close()");
    EXPECT_EQ(run("window.count()"), "1");
    EXPECT_EQ(var("log"), "unload1,unload2,unload3,");
    // Deferred deletions are delivered before slot 1, freed by the close, is taken again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(run("window.create()"), "1");
}

TEST_F(DesktopTest, IconsComeFromFilesThatExist) {
    startEngine();
    ASSERT_EQ(run("window.create()"), "1");
    // A missing file gives an error whose text ends in " cannot be found.", and the icon stays
    // unset.
    expectError("window.1.icon(\"/nonexistent/icon.png\")", " cannot be found.");
    EXPECT_TRUE(form(1).windowIcon().isNull());

    // The icon is written to the system temp folder and removed once the test has read it back.
    const auto path = std::filesystem::temp_directory_path() / "zov-window-icon.png";
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(path.string())));
    expectRows({{"window.1.icon(\"" + path.string() + "\")", ""}});
    EXPECT_FALSE(form(1).windowIcon().isNull());
    std::filesystem::remove(path);
}

// frompoint gives the innermost window at a screen point. The point 615,515 lies 15,15 into window
// 1 and so falls inside window 2, placed at 10,10 and 30 wide. The point 680,560 misses window 2,
// and a point over no engine window gives an empty result.
TEST_F(DesktopTest, FromPointFindsTheWindowTheDisplayShowsThere) {
    startEngine();
    expectRows({
        {"window.create(1, \"\", 1, 1)", "1"},
        {"window.1.pos(600, 500, 100, 80)", ""},
        {"window.1.create()", "2"},
        {"window.2.pos(10, 10, 30, 30)", ""},
    });
    ASSERT_TRUE(waitUntil([&] {
        return form(1).pos() == QPoint(600, 500) && form(2).pos() == QPoint(10, 10) &&
               form(2).isVisible();
    }));
    settle();
    expectRows({
        {"window.frompoint(680, 560)", "1"},
        {"window.frompoint(615, 515)", "2"}, // inside the window inside window 1
        {"window.frompoint(1270, 1010)", ""},
    });
}

} // namespace
} // namespace zov::testing
