// Frames, states, stay-on-top and the other properties as the window system sees them.
#include "desktop_fixture.h"
#include "x11_probe.h"

namespace zov::testing {
namespace {

// Each border style is checked four ways: by its window type atom, by whether a frame is drawn (a
// nonzero top border), by whether the minimum and maximum size hints are equal, and by whether the
// client area stays 140 wide. Styles 1 and 9 give the same unframed utility window.
TEST_F(DesktopTest, BorderStylesReachTheWindowManager) {
    struct Case {
        const char* style;
        const char* windowType;
        bool framed;
        bool fixedSize;
    };
    const Case cases[] = {
        {"0", "_NET_WM_WINDOW_TYPE_DIALOG", true, true},
        {"1", "_NET_WM_WINDOW_TYPE_UTILITY", false, false},
        {"2", "_NET_WM_WINDOW_TYPE_NORMAL", true, true},
        {"3", "_NET_WM_WINDOW_TYPE_NORMAL", true, false},
        {"4", "_NET_WM_WINDOW_TYPE_UTILITY", true, false},
        {"5", "_NET_WM_WINDOW_TYPE_UTILITY", true, true},
        {"9", "_NET_WM_WINDOW_TYPE_UTILITY", false, false},
    };
    startEngine();
    X11Probe probe;
    ASSERT_EQ(run("window.create()"), "1");
    run("window.1.clientarea(140, 90)");
    const std::uint32_t window = handleOf(1);
    // The cases run in order on one window, so each style is set over the one before it. The
    // handle check shows that a style change keeps the same X window.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("borderstyle ") + c.style);
        run(std::string("window.1.borderstyle(") + c.style + ")");
        EXPECT_EQ(handleOf(1), window) << "other programs know the window by its handle";
        EXPECT_TRUE(waitUntil([&] { return probe.viewable(window); }));
        EXPECT_TRUE(
            waitUntil([&] { return probe.hasAtom(window, "_NET_WM_WINDOW_TYPE", c.windowType); }));
        // A frame reads as a nonzero top border and no frame reads as "0". The streamed message
        // shows the value read when the wait gives up.
        EXPECT_TRUE(waitUntil([&] { return (run("window.1.border.top()") != "0") == c.framed; }))
            << run("window.1.border.top()");
        EXPECT_TRUE(waitUntil([&] {
            const auto limits = probe.sizeLimits(window);
            // A fixed size shows as size limits whose minimum equals their maximum. A window with
            // no limits at all counts as not fixed.
            return (limits && limits->first == limits->second) == c.fixedSize;
        })) << "the size is fixed: "
            << !c.fixedSize;
        EXPECT_EQ(run("window.1.clientwidth()"), "140");
    }
}

// A client area set after style 2 moves the fixed size with it. Both limits must read 200 by 120,
// not the 100 by 100 in force when the style was set.
TEST_F(DesktopTest, SizesOfAFixedBorderStayFixed) {
    startEngine();
    X11Probe probe;
    expectRows({{"window.create()", "1"},
                {"window.1.clientarea(100, 100)", ""},
                {"window.1.borderstyle(2)", ""},
                {"window.1.clientarea(200, 120)", ""}});
    const std::uint32_t window = handleOf(1);
    ASSERT_TRUE(waitUntil([&] {
        const auto limits = probe.sizeLimits(window);
        return limits && limits->first == QSize(200, 120) && limits->second == QSize(200, 120);
    }));
}

// stayontop() reads the form style, not the window manager's state. After stayontop(1) it still
// reads 0 while the _NET_WM_STATE_ABOVE atom is present, and after formstyle(3) it reads 1.
TEST_F(DesktopTest, StayOnTopPlacesTheWindowAboveAndReadsTheFormStyle) {
    startEngine();
    X11Probe probe;
    ASSERT_EQ(run("window.create(1, \"\", 1, 0)"), "1");
    run("window.1.clientarea(100, 80)");
    const std::uint32_t window = handleOf(1);
    ASSERT_TRUE(waitUntil([&] { return probe.viewable(window); }));
    const char* above = "_NET_WM_STATE_ABOVE";
    EXPECT_FALSE(probe.hasAtom(window, "_NET_WM_STATE", above));
    expectRows({{"window.1.stayontop()", "0"}, {"window.1.stayontop(1)", ""}});
    EXPECT_TRUE(waitUntil([&] { return probe.hasAtom(window, "_NET_WM_STATE", above); }));
    // Placing the window on top leaves its form style alone.
    expectRows({{"window.1.stayontop()", "0"}, {"window.1.stayontop(0)", ""}});
    EXPECT_TRUE(waitUntil([&] { return !probe.hasAtom(window, "_NET_WM_STATE", above); }));
    expectRows({{"window.1.formstyle(3)", ""}, {"window.1.stayontop()", "1"}});
    EXPECT_TRUE(waitUntil([&] { return probe.hasAtom(window, "_NET_WM_STATE", above); }));
    // A non-numeric argument together with form style 0 leaves the window not on top.
    expectRows({{"window.1.stayontop(x)", ""}, {"window.1.formstyle(0)", ""}});
    EXPECT_TRUE(waitUntil([&] { return !probe.hasAtom(window, "_NET_WM_STATE", above); }));
    // The state outlives hiding and showing, which the window manager forgets it over, and the
    // window keeps its handle.
    expectRows({{"window.1.stayontop(1)", ""}, {"window.1.visible(0)", ""}});
    EXPECT_TRUE(waitUntil([&] { return !probe.viewable(window); }));
    expectRows({{"window.1.visible(1)", ""}});
    EXPECT_TRUE(waitUntil(
        [&] { return probe.viewable(window) && probe.hasAtom(window, "_NET_WM_STATE", above); }));
    EXPECT_EQ(handleOf(1), window);
    // A default creation stays on top.
    ASSERT_EQ(run("window.create()"), "2");
    run("window.2.clientarea(100, 80)");
    EXPECT_EQ(run("window.2.stayontop()"), "1");
    const std::uint32_t second = handleOf(2);
    EXPECT_TRUE(waitUntil([&] { return probe.hasAtom(second, "_NET_WM_STATE", above); }));
}

// state() reads 0 for normal, 1 for minimized and 2 for maximized, checked against the hidden and
// horizontally maximized atoms. State 7 gives no error, and state() still reads 0 afterwards.
TEST_F(DesktopTest, StatesMinimizeMaximizeAndRestore) {
    startEngine();
    X11Probe probe;
    ASSERT_EQ(run("window.create()"), "1");
    run("window.1.clientarea(100, 80)");
    const std::uint32_t window = handleOf(1);
    ASSERT_TRUE(waitUntil([&] { return probe.viewable(window); }));
    expectRows({{"window.1.state()", "0"}, {"window.1.state(1)", ""}, {"window.1.state()", "1"}});
    EXPECT_TRUE(
        waitUntil([&] { return probe.hasAtom(window, "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN"); }));
    expectRows({{"window.1.state(2)", ""}, {"window.1.state()", "2"}});
    EXPECT_TRUE(waitUntil(
        [&] { return probe.hasAtom(window, "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_HORZ"); }));
    expectRows({{"window.1.state(0)", ""},
                {"window.1.state()", "0"},
                {"window.1.state(7)", ""},
                {"window.1.state()", "0"}});
    EXPECT_TRUE(waitUntil(
        [&] { return !probe.hasAtom(window, "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_HORZ"); }));
}

// The title and visibility go to the X server and are polled there. The enabled flag and the
// tooltip stay in the engine, so they are read back at once.
TEST_F(DesktopTest, PropertiesReachTheWindowSystem) {
    startEngine();
    X11Probe probe;
    ASSERT_EQ(run("window.create()"), "1");
    run("window.1.clientarea(100, 80)");
    const std::uint32_t window = handleOf(1);
    expectRows({{"window.1.title(\"Clock of the kitchen\")", ""}});
    EXPECT_TRUE(waitUntil([&] { return probe.title(window) == "Clock of the kitchen"; }));

    EXPECT_TRUE(waitUntil([&] { return probe.viewable(window); }));
    expectRows(
        {{"window.1.visible()", "1"}, {"window.1.visible(0)", ""}, {"window.1.visible()", "0"}});
    EXPECT_TRUE(waitUntil([&] { return !probe.viewable(window); }));
    // The word yes shows the window just as 1 does.
    expectRows({{"window.1.visible(yes)", ""}, {"window.1.visible()", "1"}});
    EXPECT_TRUE(waitUntil([&] { return probe.viewable(window); }));

    expectRows({{"window.1.enabled()", "1"},
                {"window.1.enabled(0)", ""},
                {"window.1.enabled()", "0"},
                {"window.1.enabled(1)", ""},
                {"window.1.enabled()", "1"}});

    expectRows({{"window.1.tooltip(\"Set the alarm\")", ""}});
    EXPECT_EQ(form(1).toolTip(), QStringLiteral("Set the alarm"));
    expectRows({{"window.1.tooltip(\"\")", ""}});
    EXPECT_TRUE(form(1).toolTip().isEmpty());

    // A hidden window created with A0 "0" has a handle too.
    ASSERT_EQ(run("window.create(0)"), "2");
    EXPECT_EQ(run("window.2.visible()"), "0");
    EXPECT_NE(handleOf(2), 0u);
}

// The move rule xonly gives axis 1. The arguments after it fill the slot's closing and
// leave-the-screen fields, which are read straight from the slot.
TEST_F(DesktopTest, MovingRulesAndClosingRules) {
    startEngine();
    ASSERT_EQ(run("window.create(1, \"\", xonly, 1, 0, 1, 1)"), "1");
    const WindowSlot& slot = desktop->table[1];
    EXPECT_TRUE(slot.movable);
    EXPECT_EQ(slot.moveAxis, 1);
    EXPECT_FALSE(slot.closeOnEscape);
    EXPECT_TRUE(slot.closeOnRightClick);
    EXPECT_TRUE(slot.canGoOut);
    struct Case {
        const char* rule;
        bool movable;
        int axis;
    };
    // yonly gives axis 2. An empty string or 1 gives a free move on axis 0. The value 0, or the
    // word sideways, leaves the window fixed.
    for (const Case c : {Case{"yonly", true, 2}, Case{"\"\"", true, 0}, Case{"1", true, 0},
                         Case{"0", false, 0}, Case{"sideways", false, 0}}) {
        run(std::string("window.1.movable(") + c.rule + ")");
        EXPECT_EQ(slot.movable, c.movable) << c.rule;
        EXPECT_EQ(slot.moveAxis, c.axis) << c.rule;
    }
    // autoclose takes the escape flag first, then the right-click flag.
    expectRows({{"window.1.autoclose(1, 0)", ""}, {"window.1.cangoout(0)", ""}});
    EXPECT_TRUE(slot.closeOnEscape);
    EXPECT_FALSE(slot.closeOnRightClick);
    EXPECT_FALSE(slot.canGoOut);
}

} // namespace
} // namespace zov::testing
