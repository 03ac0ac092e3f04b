// The host form's translation of input into script events, on real windows of the X display
// that tools/test-session.sh provides. Input is delivered to the form as the window system
// delivers it, one event at a time.
#include "compile_source.h"
#include "desktop.h"
#include "dispatcher.h"
#include "engine.h"
#include "host_form.h"
#include "load_code.h"
#include "variable_access.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>
#include <QTimer>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace zov::testing {
namespace {

// Every event of the script appends its name to &log.
constexpr const char* kLoggingScript = R"(
event.mouse:down
&log = &log"down;"
event.end
event.mouse:up
&log = &log"up;"
event.end
event.mouse:click
&log = &log"click;"
event.end
event.mouse:click:clock
&log = &log"click:clock;"
event.end
event.move
&log = &log"move;"
event.end
event.mouse:rightclick
&log = &log"rightclick;"
event.end
event.keyboard:down
&log = &log"keydown;"
event.end
event.keyboard:press
&log = &log"press;"
event.end
event.keyboard:up
&log = &log"keyup;"
event.end
event.unload
&log = &log"unload;"
if(&keepopen = 1)
cancelclose()
if.end
event.end
event.terminate
&log = &log"terminate;"
event.end
event.window:close
&log = &log"close;"
event.end
event.minimize
&log = &log"minimize;"
event.end
event.restore
&log = &log"restore;"
event.end
)";

// The language's commands and cancelclose(), which sets the flag as the window command's
// `window.cancelclose(1)` does.
std::span<const CommandEntry> commands() {
    static const std::vector<CommandEntry> table = [] {
        std::vector<CommandEntry> all(languageCommands().begin(), languageCommands().end());
        all.push_back({"cancelclose", [](Engine& engine, Statement&) -> CommandResult {
                           desktopOf(engine).cancelClose = true;
                           return std::nullopt;
                       }});
        return all;
    }();
    return table;
}

// Runs the event loop as the engine does, blocking when there is nothing to do, so that the idle
// passes run as they do in the engine.
void pump(int milliseconds = 50) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class HostFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs an X display (run the tests inside tools/test-session.sh)";
        desktop_ = std::make_unique<Desktop>();
        engine_ = std::make_unique<Engine>(*desktop_, commands());
        desktop_->attach(*engine_);
        const CompiledSource compiled = compileSource(kLoggingScript);
        ASSERT_FALSE(compiled.error) << compiled.error->message;
        loadCodeText(*engine_, compiled.code);
        new TzovEngineWin(*desktop_, 0);
        pump();
    }
    void TearDown() override {
        if (engine_) engine_->run.terminating = true;
        if (desktop_)
            for (auto& slot : desktop_->table)
                delete slot.form;
    }

    TzovEngineWin& window(int index) {
        return *desktop_->table[static_cast<std::size_t>(index)].form;
    }
    // A visible script window of 200 by 100 at 300, 300.
    int scriptWindow(const char* group = nullptr) {
        const int index = desktop_->createWindow(-1);
        WindowSlot& slot = desktop_->table[static_cast<std::size_t>(index)];
        slot.movable = true;
        slot.closeOnEscape = slot.closeOnRightClick = true;
        slot.posX = slot.posY = 30000;
        if (group) slot.groupName = group;
        window(index).resize(200, 100);
        window(index).show();
        pump(100);
        return index;
    }
    void press(int index, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QMouseEvent event(QEvent::MouseButtonPress, at, window(index).mapToGlobal(at), button,
                          button, Qt::NoModifier);
        QCoreApplication::sendEvent(&window(index), &event);
    }
    void move(int index, QPoint to) {
        QMouseEvent event(QEvent::MouseMove, to, window(index).mapToGlobal(to), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window(index), &event);
    }
    void release(int index, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QMouseEvent event(QEvent::MouseButtonRelease, at, window(index).mapToGlobal(at), button,
                          Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window(index), &event);
    }
    void key(int index, QEvent::Type type, int qtKey, bool autoRepeat = false) {
        QKeyEvent event(type, qtKey, Qt::NoModifier, QString(QChar(qtKey)).toLower(), autoRepeat);
        QCoreApplication::sendEvent(&window(index), &event);
    }
    std::string log() { return ReadVariable(*engine_, "log").value_or(""); }

    std::unique_ptr<Desktop> desktop_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(HostFormTest, ClickWithoutMoving) {
    const int index = scriptWindow();
    press(index, {20, 20});
    release(index, {20, 20});
    EXPECT_EQ(log(), "down;up;click;");
}

TEST_F(HostFormTest, DragMovesTheWindowAtTheNextIdlePassAndIsNoClick) {
    const int index = scriptWindow();
    const QPoint start = window(index).pos();
    press(index, {20, 20});
    QThread::msleep(250); // longer than the drag delay
    move(index, {60, 50});
    pump(100); // the idle pass moves the window
    release(index, {60, 50});
    EXPECT_EQ(log(), "down;move;up;");
    EXPECT_EQ(window(index).pos(), start + QPoint(40, 30));
}

TEST_F(HostFormTest, QuickMoveAfterThePressDoesNotDrag) {
    const int index = scriptWindow();
    const QPoint start = window(index).pos();
    press(index, {20, 20});
    move(index, {60, 50}); // well within the drag delay
    pump(100);
    release(index, {60, 50});
    EXPECT_EQ(log(), "down;up;click;");
    EXPECT_EQ(window(index).pos(), start);

    desktop_->fingerDriven = true; // dragging starts at once
    press(index, {20, 20});
    move(index, {60, 50});
    pump(100);
    release(index, {60, 50});
    EXPECT_EQ(window(index).pos(), start + QPoint(40, 30));
}

TEST_F(HostFormTest, GroupNameBecomesTheEventSuffix) {
    const int index = scriptWindow("clock");
    press(index, {5, 5});
    release(index, {5, 5});
    // Every event of the window carries the suffix: only the click is declared with it.
    EXPECT_EQ(log(), "click:clock;");
}

TEST_F(HostFormTest, RightClickClosesAScriptWindowUnlessTurnedOff) {
    const int first = scriptWindow();
    desktop_->table[static_cast<std::size_t>(first)].closeOnRightClick = false;
    press(first, {5, 5}, Qt::RightButton);
    release(first, {5, 5}, Qt::RightButton);
    EXPECT_EQ(log(), "rightclick;");
    EXPECT_TRUE(desktop_->inUse(first));

    const int second = scriptWindow();
    AssignVariable(*engine_, "log", "");
    press(second, {5, 5}, Qt::RightButton);
    release(second, {5, 5}, Qt::RightButton);
    pump();
    // "unload" for the window, then its close handler; the form is closed once more.
    EXPECT_EQ(log(), "unload;close;close;");
    EXPECT_FALSE(desktop_->inUse(second));
}

TEST_F(HostFormTest, HeldKeyFiresOneDownAndOneUp) {
    const int index = scriptWindow();
    key(index, QEvent::KeyPress, Qt::Key_A);
    key(index, QEvent::KeyPress, Qt::Key_A, true);
    key(index, QEvent::KeyPress, Qt::Key_A, true);
    key(index, QEvent::KeyRelease, Qt::Key_A);
    EXPECT_EQ(log(), "keydown;press;press;press;keyup;");
    EXPECT_EQ(desktop_->table[static_cast<std::size_t>(index)].lastKey, 65);
}

TEST_F(HostFormTest, EscapeOnTheMainWindowUnloadsTheEngine) {
    window(0).resize(50, 50);
    key(0, QEvent::KeyPress, Qt::Key_Escape);
    // Closing the windows once terminating fires nothing more.
    EXPECT_EQ(log(), "unload;terminate;");
    EXPECT_TRUE(engine_->run.terminating);
    EXPECT_FALSE(desktop_->inUse(0));
}

TEST_F(HostFormTest, MinimizingTheMainWindowMinimizesTheApplication) {
    window(0).resize(80, 60);
    window(0).show();
    pump(100);
    window(0).showMinimized();
    pump(200);
    window(0).showNormal();
    pump(200);
    EXPECT_EQ(log(), "minimize;restore;");
}

TEST_F(HostFormTest, CancelCloseInUnloadKeepsTheEngineRunning) {
    const int index = scriptWindow();
    AssignVariable(*engine_, "keepopen", "1");
    desktop_->unloadEngine();
    EXPECT_EQ(log(), "unload;terminate;");
    EXPECT_FALSE(engine_->run.terminating);
    EXPECT_TRUE(desktop_->inUse(0));
    EXPECT_TRUE(desktop_->inUse(index));

    AssignVariable(*engine_, "keepopen", "0");
    desktop_->unloadEngine();
    EXPECT_TRUE(engine_->run.terminating);
    EXPECT_FALSE(desktop_->inUse(index));
    EXPECT_FALSE(desktop_->inUse(0));
}

} // namespace
} // namespace zov::testing

int main(int argc, char** argv) {
    // Without a display the tests skip themselves; the application needs one to exist.
    std::unique_ptr<QApplication> application;
    if (std::getenv("DISPLAY")) application = std::make_unique<QApplication>(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
