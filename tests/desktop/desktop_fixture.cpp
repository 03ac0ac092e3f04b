/*
 * Sets up one Qt application for the whole process and, for each test, a Desktop with an Engine
 * attached, then runs script statements one at a time against that engine. Each statement is
 * compiled together with the test's event script under a runstatement event, loaded and fired, and
 * its value is read back from &result. startEngine must come before window statements, because it
 * loads the script and opens the main window in slot 0. Waits poll the Qt event loop in short
 * steps up to a ten-second limit. Teardown closes every window, then destroys the engine and after
 * it the desktop.
 */
#include "desktop_fixture.h"

#include "../support/error_record.h"
#include "command_table.h"
#include "compile_source.h"
#include "load_code.h"
#include "run_loop.h"
#include "script_error.h"
#include "variable_access.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdlib>

namespace zov::testing {
namespace {

constexpr int kWaitLimitMs = 10000;

// One application for the whole process; never destroyed, so that no widget outlives it.
void ensureApplication() {
    // QApplication keeps references to argc and argv, so both must outlive it; making them static
    // ensures that.
    static int argc = 1;
    static char name[] = "desktop_tests";
    static char* argv[] = {name, nullptr};
    static const QApplication* application = new QApplication(argc, argv);
    (void)application;
}

void spin(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(); // waits for events, so the desktop's idle work runs as in the engine
}

} // namespace

void DesktopTest::SetUp() {
    const char* display = std::getenv("DISPLAY");
    // Skipped when DISPLAY is unset or empty; the engine then stays null, which TearDown checks.
    if (!display || !*display) GTEST_SKIP() << "no X display (run inside tools/test-session.sh)";
    ensureApplication();
    desktop = std::make_unique<Desktop>();
    // The engine gets the desktop and its command table, and then the desktop is attached back to
    // the engine.
    engine = std::make_unique<Engine>(*desktop, desktopCommands());
    desktop->attach(*engine);
}

void DesktopTest::TearDown() {
    if (!engine) return;
    // The unload without its events and without ending the application: close every window.
    engine->run.terminating = true;
    // Closes from the last slot down to 0, so the main window in slot 0 closes last.
    for (int index = kWindowSlots - 1; index >= 0; --index)
        desktop->closeWindow(index);
    // Runs the deferred deletes that the closes posted, so those widgets are gone before the
    // engine and desktop are destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    engine.reset();
    desktop.reset();
}

void DesktopTest::startEngine(std::string_view script) {
    script_ = script;
    // Compiles and loads the script with an empty statement, so its handlers exist before the main
    // window is made.
    run("\"\"");
    new TzovEngineWin(*desktop, 0); // owned by the window table
    ASSERT_TRUE(waitUntil([&] { return form(0).isVisible(); })) << "the main window never showed";
}

std::string DesktopTest::run(std::string_view statement) {
    // An assignment runs as written; any other statement gives its result to &result.
    const std::string line =
        statement.starts_with('&') ? std::string(statement) : "&result = " + std::string(statement);
    // Compiled anew on every call from script_ plus this one statement; a compile failure fails
    // the test and returns "<not compiled>".
    const std::string source = script_ + "\nevent.runstatement\n" + line + "\nevent.end\n";
    const CompiledSource compiled = compileSource(source);
    EXPECT_FALSE(compiled.error) << statement << ": " << compiled.error->message;
    if (compiled.error) return "<not compiled>";
    loadCodeText(*engine, compiled.code);
    // Cleared so that lastError reports only this statement, and &result is emptied so a statement
    // that gives nothing reads "".
    engine->errorRecord.clear();
    AssignVariable(*engine, "result", "");
    FireEvent(*engine, "runstatement", true, -1, false);
    return var("result");
}

void DesktopTest::expectRows(std::initializer_list<StatementRow> rows) {
    for (const auto& row : rows) {
        EXPECT_EQ(run(row.statement), row.expected) << row.statement;
        EXPECT_EQ(lastError(), "") << row.statement;
    }
}

void DesktopTest::expectError(std::string_view statement, std::string_view message) {
    run(statement);
    EXPECT_EQ(lastError(), message) << statement;
}

std::string DesktopTest::var(std::string_view name) {
    return ReadVariable(*engine, name).value_or("<none>");
}

std::string DesktopTest::lastError() const {
    return errorRecordMessage(engine->errorRecord);
}

bool DesktopTest::waitUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    // done is tested before any wait, so a condition that already holds returns at once.
    while (!done()) {
        if (clock.elapsed() > kWaitLimitMs) return false;
        spin(10);
    }
    return true;
}

void DesktopTest::settle(int milliseconds) {
    spin(milliseconds);
    desktop->idlePass();
}

void DesktopTest::whenShown(std::function<QWidget*()> find, std::function<void(QWidget&)> act) {
    // Polls every 50 ms. On finding the widget it acts once; past the limit it closes an open
    // popup, or else a modal widget, so the test is not left blocked. Either way the timer then
    // deletes itself.
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, find, act] {
        if (QWidget* shown = find()) {
            act(*shown);
        } else if (clock->elapsed() < kWaitLimitMs) {
            return;
        } else if (QWidget* open = QApplication::activePopupWidget()
                                       ? QApplication::activePopupWidget()
                                       : QApplication::activeModalWidget()) {
            open->close();
        }
        timer->deleteLater();
    });
    timer->start(50);
}

TzovEngineWin& DesktopTest::form(int index) {
    TzovEngineWin* window = desktop->table[static_cast<std::size_t>(index)].form;
    // Throws rather than returning a reference through a null pointer when the slot is empty.
    if (!window) throw std::logic_error("no window in slot " + std::to_string(index));
    return *window;
}

std::uint32_t DesktopTest::handleOf(int index) {
    // std::stoul throws when the statement gives no number, such as "<not compiled>".
    return static_cast<std::uint32_t>(
        std::stoul(run("window." + std::to_string(index) + ".handle()")));
}

} // namespace zov::testing
