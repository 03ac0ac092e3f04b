// The extern command on other programs' windows: xlogo processes on the test session's display
// (openbox frames them), found, read and steered through the window manager; and bad handles and
// titles, answered without an X error.
#include "desktop_fixture.h"
#include "foreign_program.h"
#include "x11_probe.h"
#include "x11_window_stack.h"

#include <QLoggingCategory>
#include <QtGlobal>
#include <chrono>
#include <filesystem>
#include <string>

namespace zov::testing {
namespace {

using namespace std::chrono_literals;

std::string call(const std::string& keyword, std::uint32_t handle) {
    return "extern." + keyword + "(" + std::to_string(handle) + ")";
}

class ExternTest : public DesktopTest {
protected:
    // Starts xlogo and waits until the window manager shows its window.
    std::uint32_t showProgram(ForeignProgram& program) {
        std::uint32_t window = 0;
        EXPECT_TRUE(waitUntil([&] { return (window = program.shownWindow(probe)) != 0; }))
            << program.title();
        return window;
    }

    X11Probe probe;
};

TEST_F(ExternTest, FindsWindowsByExactTitleAndClass) {
    startEngine();
    ForeignProgram logo("extern logo one", "300x200+40+40");
    const std::uint32_t window = showProgram(logo);
    ASSERT_NE(window, 0u);
    const std::string handle = std::to_string(window);
    expectRows({
        {R"(extern.get.handle("extern logo one"))", handle},
        {R"(extern.get.handle("extern logo ONE"))", "0"},
        {R"(extern.get.handle("extern logo"))", "0"},
        {R"(extern.exists("extern logo one", ""))", "1"},
        {R"(extern.exists("extern logo one", "XLogo"))", "1"}, // the class name
        {R"(extern.exists("extern logo one", "xlogo"))", "1"}, // the instance name
        {R"(extern.exists("extern logo one", "XTerm"))", "0"},
        {call("get.titlefromhandle", window), "extern logo one"},
        {call("ishandle", window), "1"},
        {call("isvisible", window), "1"},
        {call("isenabled", window), "1"},
        {call("isiconic", window), "0"},
    });
    // The engine's own windows are found by title too, also one never shown.
    ASSERT_EQ(run("window.create(0)"), "1"); // not shown
    run(R"(window.1.title("extern hidden window"))");
    expectRows({{R"(extern.get.handle("extern hidden window"))", std::to_string(handleOf(1))}});
}

TEST_F(ExternTest, PositionIsWhatTheUserSeesFrameIncluded) {
    startEngine();
    // A window without a frame: its own rectangle.
    run("window.0.pos(10, 20, 300, 200)");
    ASSERT_TRUE(
        waitUntil([&] { return probe.screenGeometry(handleOf(0)) == QRect(10, 20, 300, 200); }));
    expectRows({{call("get.pos", handleOf(0)), "10^^20^^300^^200"}});

    // A framed window: the frame the window manager placed at 10, 20 around 300 x 200.
    ForeignProgram logo("extern framed logo", "300x200+10+20");
    const std::uint32_t window = showProgram(logo);
    ASSERT_NE(window, 0u);
    std::uint32_t frame = window;
    while (probe.parent(frame) != probe.root())
        frame = probe.parent(frame);
    ASSERT_NE(frame, window) << "the window manager did not frame the window";
    const QRect outer = probe.screenGeometry(frame);
    EXPECT_EQ(outer.topLeft(), QPoint(10, 20));
    EXPECT_EQ(probe.screenGeometry(window).size(), QSize(300, 200));
    EXPECT_GT(outer.height(), 200);
    expectRows({{call("get.pos", window), "10^^20^^" + std::to_string(outer.width()) + "^^" +
                                              std::to_string(outer.height())}});
}

TEST_F(ExternTest, ActivateMinimiseRestoreAndClose) {
    startEngine();
    ForeignProgram first("extern first logo", "200x150+100+100");
    ForeignProgram second("extern second logo", "200x150+400+100");
    const std::uint32_t firstWindow = showProgram(first);
    const std::uint32_t secondWindow = showProgram(second);
    ASSERT_NE(firstWindow, 0u);
    ASSERT_NE(secondWindow, 0u);

    expectRows({{R"(extern.activate("extern first logo"))", "1"}});
    ASSERT_TRUE(waitUntil([&] { return probe.activeWindow() == firstWindow; }));
    expectRows({{"extern.get.foregroundwindow()", std::to_string(firstWindow)}});
    EXPECT_TRUE(probe.isBelow(secondWindow, firstWindow)); // raised as well
    // A title no window has changes nothing.
    expectRows({{R"(extern.activate("extern third logo"))", "0"}});
    settle();
    EXPECT_EQ(probe.activeWindow(), firstWindow);

    x11::iconify(firstWindow);
    ASSERT_TRUE(waitUntil([&] { return run(call("isiconic", firstWindow)) == "1"; }));
    EXPECT_FALSE(probe.viewable(firstWindow));
    expectRows({{call("isvisible", firstWindow), "1"}, {call("openicon", firstWindow), "1"}});
    ASSERT_TRUE(waitUntil([&] { return probe.viewable(firstWindow); }));
    expectRows({{call("isiconic", firstWindow), "0"}});

    expectRows({{R"(extern.close("extern second logo"))", "1"},
                {R"(extern.close("extern third logo"))", "0"}});
    EXPECT_TRUE(second.endsWithin(5s));
    EXPECT_FALSE(first.endsWithin(300ms));
}

TEST_F(ExternTest, WindowUnderAPoint) {
    startEngine();
    run("window.0.pos(10, 20, 300, 200)");
    ForeignProgram logo("extern pointed logo", "300x200+500+400");
    const std::uint32_t window = showProgram(logo);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(
        waitUntil([&] { return probe.screenGeometry(handleOf(0)).topLeft() == QPoint(10, 20); }));
    const QRect inside = probe.screenGeometry(window);
    const std::string handle = std::to_string(window);
    const std::string desktopHandle = std::to_string(probe.root());
    const std::string centre =
        std::to_string(inside.center().x()) + ", " + std::to_string(inside.center().y());
    // Just above the window's own top edge: its frame's title bar.
    const std::string titleBar =
        std::to_string(inside.center().x()) + ", " + std::to_string(inside.top() - 3);
    expectRows({
        {"extern.get.handlefrompoint(" + centre + ")", handle},
        {"extern.get.titlefrompoint(" + centre + ")", "extern pointed logo"},
        {"extern.get.handlefrompoint(" + titleBar + ")", handle},
        {"extern.get.handlefrompoint(50, 50)", std::to_string(handleOf(0))},
        {"extern.get.handlefrompoint(1270, 1010)", desktopHandle},
        {"extern.get.titlefrompoint(1270, 1010)", ""},
        {"extern.get.desktopwindow()", desktopHandle},
        {"extern.get.handlefrompoint(-1, 50)", "0"},
        {"extern.get.handlefrompoint(100000, 100000)", "0"},
        {"extern.get.titlefrompoint(2147483647, -2147483647)", ""},
    });
}

TEST_F(ExternTest, ProgramFileOfAWindow) {
    startEngine();
    ForeignProgram logo("extern program logo", "100x100+600+100");
    const std::uint32_t window = showProgram(logo);
    ASSERT_NE(window, 0u);
    // A window that does not name its process has no program file.
    expectRows({{call("get.windowmodulefilename", window), ""}});
    // X toolkit programs do not name it: the test does, as newer toolkits do.
    probe.setCardinals(window, "_NET_WM_PID", {static_cast<std::uint32_t>(logo.pid())});
    expectRows({
        {call("get.windowmodulefilename", window),
         std::filesystem::canonical("/proc/" + std::to_string(logo.pid()) + "/exe").string()},
        {call("get.windowmodulefilename", handleOf(0)),
         std::filesystem::canonical("/proc/self/exe").string()},
    });
}

// Qt's log of the X errors that reach it (a category it keeps quiet unless asked): a refused
// request the extern command let through.
int xErrorsLogged = 0;
void countXErrors(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (message.contains(QLatin1String("XCB error"))) ++xErrorsLogged;
}

TEST_F(ExternTest, BadHandlesAndUnknownTitles) {
    startEngine();
    ForeignProgram logo("extern bystander logo", "100x100+700+100");
    const std::uint32_t window = showProgram(logo);
    ASSERT_NE(window, 0u);
    xErrorsLogged = 0;
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.xcb=true"));
    const QtMessageHandler previous = qInstallMessageHandler(countXErrors);
    for (const std::string bad : {"0", "123", "-1", "99999999999"})
        expectRows({
            {"extern.ishandle(" + bad + ")", "0"},
            {"extern.isvisible(" + bad + ")", "0"},
            {"extern.isenabled(" + bad + ")", "0"},
            {"extern.isiconic(" + bad + ")", "0"},
            {"extern.openicon(" + bad + ")", "1"},
            {"extern.get.titlefromhandle(" + bad + ")", ""},
            {"extern.get.windowmodulefilename(" + bad + ")", ""},
            {"extern.get.pos(" + bad + ")", "0^^0^^0^^0"},
            {"extern.endtask(" + bad + ")", ""},
            {"extern.sendnum(" + bad + ", 1, 2, 3, 4)", ""},
            {"extern.sendstart(" + bad + ")", ""},
            {"extern.send(" + bad + ", 65)", ""},
            {"extern.sendfinish(" + bad + ")", ""},
            {"extern.postmessage(" + bad + ", 32773, 1, 2)", ""},
        });
    expectRows({
        {R"(extern.get.handle("no such window"))", "0"},
        {R"(extern.get.handle(""))", "0"},
        {R"(extern.exists("no such window", ""))", "0"},
        {R"(extern.close("no such window"))", "0"},
        {R"(extern.activate("no such window"))", "0"},
    });
    // Engine messages to another program, even its "end", are not for it.
    expectRows({{call("endtask", window), ""},
                {"extern.sendmessage(" + std::to_string(window) + ", 16, 0, 0)", ""}});
    settle();
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    EXPECT_EQ(xErrorsLogged, 0);
    EXPECT_FALSE(logo.endsWithin(300ms));
    for (const auto* index : {"4", "-1"})
        expectError(std::string("extern.receivednum(") + index + ")",
                    "Invalid param ID (must be 0, 1, 2 or 3)");
}

// The engine's own main window takes the messages as another engine's would.
TEST_F(ExternTest, MessagesToItsOwnMainWindow) {
    startEngine("event.extern:received\nevent.end\nevent.extern:received:num\nevent.end\n");
    const std::string self = std::to_string(handleOf(0));
    run("extern.sendnum(" + self + ", 1, 2, 70000, -1)");
    ASSERT_TRUE(waitUntil([&] { return run("extern.receivednum(0)") == "1"; }));
    expectRows({{"extern.receivednum(1)", "2"},
                {"extern.receivednum(2)", "4464"}, // 70000 keeps its low 16 bits
                {"extern.receivednum(3)", "65535"}});
    run("extern.sendstart(" + self + ")");
    for (const int code : {104, 105, 66000}) // a code beyond a byte sends its low byte
        run("extern.send(" + self + ", " + std::to_string(code) + ")");
    run("extern.sendfinish(" + self + ")");
    ASSERT_TRUE(waitUntil([&] { return run("extern.received()") == "hi\xD0"; }));
    expectRows({{"extern.remotehandle()", self}});
}

} // namespace
} // namespace zov::testing
