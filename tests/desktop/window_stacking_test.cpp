// The order of windows on the display: raising, lowering, placing below a window of the
// engine or of another program.
#include "desktop_fixture.h"
#include "x11_probe.h"

namespace zov::testing {
namespace {

// Each test starts from two overlapping, shown windows made with the same arguments, window 1
// below window 2. The X handles read here once let every check compare the stacking by handle.
class StackingTest : public DesktopTest {
protected:
    // Two shown windows that do not stay on top, overlapping.
    void SetUp() override {
        DesktopTest::SetUp();
        if (IsSkipped()) return;
        startEngine();
        probe = std::make_unique<X11Probe>();
        expectRows({
            {"window.create(1, \"\", 1, 0)", "1"},
            {"window.1.pos.now(100, 100, 200, 150)", ""},
            {"window.create(1, \"\", 1, 0)", "2"},
            {"window.2.pos.now(150, 150, 200, 150)", ""},
        });
        first = handleOf(1);
        second = handleOf(2);
        // SetUp stops unless the display shows the newer window above the older one, since every
        // test reads its raises and lowers against this starting order.
        ASSERT_TRUE(waitUntil([&] { return probe->isBelow(first, second); }))
            << "the newer window is not on top";
    }

    std::unique_ptr<X11Probe> probe;
    // Zero until SetUp reads the handles, so a skipped test leaves both at zero.
    std::uint32_t first = 0;
    std::uint32_t second = 0;
};

// Each statement flips the order of the two windows, so the checks alternate between the two
// isBelow orders. Each check polls with waitUntil, because the X server may show the new order
// only after the statement has returned.
TEST_F(StackingTest, RaiseLowerAndZOrder) {
    expectRows({{"window.1.bringtofront()", ""}});
    EXPECT_TRUE(waitUntil([&] { return probe->isBelow(second, first); }));
    expectRows({{"window.1.sendtoback()", ""}});
    EXPECT_TRUE(waitUntil([&] { return probe->isBelow(first, second); }));
    expectRows({{"window.1.zorder(top)", ""}});
    EXPECT_TRUE(waitUntil([&] { return probe->isBelow(second, first); }));
    expectRows({{"window.1.zorder(2)", ""}}); // below window 2
    EXPECT_TRUE(waitUntil([&] { return probe->isBelow(first, second); }));
    expectRows({{"window.1.setforegroundwindow()", ""}});
    EXPECT_TRUE(waitUntil([&] { return probe->isBelow(second, first); }));
    expectRows({{"window.1.zorder(bottom)", ""}});
    EXPECT_TRUE(waitUntil([&] { return probe->isBelow(first, second); }));
}

// With the fifth and sixth arguments set to 1, the zorder call should change nothing. The order
// and the missing above state are therefore read once after a settle, not waited for, since a wait
// would pass on its first poll.
TEST_F(StackingTest, ZOrderFlagsShowAndHideAndSkipThePlacement) {
    expectRows({{"window.1.zorder(topmost, 0, 0, 0, 1, 1)", ""}}); // no z-order change
    settle();
    EXPECT_TRUE(probe->isBelow(first, second));
    EXPECT_FALSE(probe->hasAtom(first, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE"));
    expectRows({{"window.1.zorder(topmost)", ""}});
    EXPECT_TRUE(waitUntil([&] {
        return probe->isBelow(second, first) &&
               probe->hasAtom(first, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE");
    }));
    expectRows({{"window.1.zorder(notopmost)", ""}});
    EXPECT_TRUE(
        waitUntil([&] { return !probe->hasAtom(first, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE"); }));
    // The nine-argument form hides the window, since visible() reads 0 right after it. The
    // eight-argument form below shows the window again.
    expectRows(
        {{"window.1.zorder(bottom, 0, 0, 0, 1, 0, 0, 0, 0)", ""}, {"window.1.visible()", "0"}});
    EXPECT_TRUE(waitUntil([&] { return !probe->viewable(first); }));
    // Shown again, below window 2 although a window manager maps a window on top.
    expectRows({{"window.1.zorder(2, 0, 0, 0, 1, 0, 0, 1)", ""}, {"window.1.visible()", "1"}});
    EXPECT_TRUE(waitUntil([&] { return probe->viewable(first); }));
    EXPECT_TRUE(waitUntil([&] { return probe->isBelow(first, second); }));
    // Hiding and showing keep the same X window, so the handle read in SetUp still names window 1.
    EXPECT_EQ(handleOf(1), first);
}

// zinsertafter matches titles without regard to case: "second window" finds "Second Window" and
// "OTHER program" finds "Other Program". It returns 1 when a window is found and 0 when none is.
TEST_F(StackingTest, InsertAfterAWindowFoundByTitle) {
    expectRows({
        {"window.2.title(\"Second Window\")", ""},
        {"window.1.bringtofront()", ""},
    });
    ASSERT_TRUE(waitUntil([&] { return probe->isBelow(second, first); }));
    expectRows({{"window.1.zinsertafter(\"second window\")", "1"}});
    EXPECT_TRUE(waitUntil([&] { return probe->isBelow(first, second); }));

    // A window of another program, found through the window manager's list.
    const std::uint32_t other = probe->createWindow("Other Program");
    // The probe's new window comes up above both engine windows.
    ASSERT_TRUE(waitUntil([&] { return probe->isBelow(second, other); }));
    // Window 2 already lies below the other program's window, so this insert finds the window and
    // leaves the order as it was.
    expectRows({{"window.2.zinsertafter(\"OTHER program\")", "1"}});
    EXPECT_TRUE(waitUntil([&] { return probe->isBelow(second, other); }));
    expectRows({{"window.1.bringtofront()", ""}});
    ASSERT_TRUE(waitUntil([&] { return probe->isBelow(other, first); }));
    expectRows({{"window.1.zinsertafter(\"Other Program\")", "1"}});
    EXPECT_TRUE(waitUntil([&] { return probe->isBelow(first, other); }));

    expectRows({{"window.1.zinsertafter(\"No window has this title\")", "0"}});
}

} // namespace
} // namespace zov::testing
