// App bars in a real window manager: the work area it gives other windows shrinks by the bar's
// edge and grows back, a bar docks next to the bars already there (the test session's tray
// reserves the bottom 24 pixels), and only other programs' bars fire "appbar:poschanged".
#include "desktop_fixture.h"
#include "x11_probe.h"

#include <QGuiApplication>
#include <QScreen>

namespace zov::testing {
namespace {

// Each firing adds "poschanged," to &log, so the log's text shows how many times the event ran.
constexpr std::string_view kBarEvents = R"q(
event.appbar:poschanged
&log = &log"poschanged,"
event.end
)q";

class AppBarTest : public DesktopTest {
protected:
    // The script is loaded before the log is reset, so the event exists before any bar is made.
    void SetUp() override {
        DesktopTest::SetUp();
        if (IsSkipped()) return;
        startEngine(kBarEvents);
        run("&log = \"\"");
        screen_ = QGuiApplication::primaryScreen()->geometry().size();
        // The rows below the work area: on a 768-high screen whose work area ends at row 743, 768
        // - 743 - 1 = 24.
        reservedBelow_ = screen_.height() - probe_.workArea().bottom() - 1;
        ASSERT_EQ(run("window.create(1)"), "1");
        run("window.1.width(200)");
        run("window.1.height(40)");
        settle();
    }
    // Polls the probe's work area until it differs from before and returns it; if waitUntil gives
    // up, the last value read comes back, which can still equal before.
    QRect workAreaOnceChanged(const QRect& before) {
        QRect area = before;
        waitUntil([&] { return (area = probe_.workArea()) != before; });
        return area;
    }

    X11Probe probe_;
    QSize screen_;
    int reservedBelow_ = 0;
};

// refreshpos(1) docks the bar at the top, so the work area starts at 40, the window's height,
// while its bottom stays put.
TEST_F(AppBarTest, ABarAtTheTopTakesItsHeightFromTheWorkAreaUntilItStops) {
    const QRect before = probe_.workArea();
    run("window.1.appbar.enable(1)");
    run("window.1.appbar.refreshpos(1)");
    const QRect during = workAreaOnceChanged(before);
    EXPECT_EQ(during.top(), 40);
    EXPECT_EQ(during.bottom(), before.bottom());
    EXPECT_EQ(form(1).geometry(), QRect(0, 0, screen_.width(), 40)) << "docked along the edge";

    // Disabling the bar must restore the earlier work area, and the engine's own changes must not
    // fire the event.
    run("window.1.appbar.enable(0)");
    EXPECT_EQ(workAreaOnceChanged(during), before);
    settle();
    EXPECT_EQ(var("log"), "") << "the engine's own bar changes nothing for itself";
}

// refreshpos(3) docks at the bottom above the strip already reserved: with a 768-high screen and
// 24 reserved, the bar sits at y 704 and the work area ends at 703.
TEST_F(AppBarTest, ABarDocksNextToTheBarsAlreadyAtItsEdge) {
    ASSERT_GT(reservedBelow_, 0) << "run inside tools/test-session.sh --tray";
    run("window.1.appbar.enable(1)");
    run("window.1.appbar.refreshpos(3)");
    settle();
    EXPECT_EQ(form(1).geometry(),
              QRect(0, screen_.height() - reservedBelow_ - 40, screen_.width(), 40));
    EXPECT_EQ(probe_.workArea().bottom(), screen_.height() - reservedBelow_ - 40 - 1);
}

// setpos reserves 60 pixels on the left edge, moving the work area's left to 60, while the window
// keeps the place it had.
TEST_F(AppBarTest, SetPosReservesWithoutMovingTheWindow) {
    run("window.1.pos(300, 300)");
    settle();
    const QRect place = form(1).geometry();
    const QRect before = probe_.workArea();
    run("window.1.appbar.enable(1)");
    run("window.1.appbar.setpos(0, 0, 0, 60, 500)");
    EXPECT_EQ(workAreaOnceChanged(before).left(), 60);
    EXPECT_EQ(form(1).geometry(), place);
}

TEST_F(AppBarTest, AnotherProgramsBarFiresPosChanged) {
    run("window.1.appbar.enable(1)");
    run("window.1.appbar.refreshpos(0)");
    settle();
    const std::uint32_t other = probe_.createWindow("another bar");
    const QRect before = probe_.workArea();
    // In _NET_WM_STRUT the values are left, right, top, bottom, so the other window reserves 30 at
    // the top.
    probe_.setCardinals(other, "_NET_WM_STRUT", {0, 0, 30, 0});
    workAreaOnceChanged(before);
    EXPECT_TRUE(waitUntil([&] { return var("log") == "poschanged,"; })) << var("log");
}

// Edge 7 is none of the four: the window keeps its place and no _NET_WM_STRUT_PARTIAL is written.
TEST_F(AppBarTest, AnEdgeOtherThanTheFourLeavesTheWindowAlone) {
    run("window.1.pos(300, 300)");
    settle();
    const QRect place = form(1).geometry();
    run("window.1.appbar.enable(1)");
    run("window.1.appbar.refreshpos(7)");
    settle();
    EXPECT_EQ(form(1).geometry(), place);
    EXPECT_EQ(probe_.cardinals(handleOf(1), "_NET_WM_STRUT_PARTIAL").size(), 0u);
}

} // namespace
} // namespace zov::testing
