// A desktop engine inside the test process: a QApplication on the real X display, a Desktop, an
// Engine with the desktop keyword table and the main window, running statements compiled by the
// project's compiler and spinning the event loop where idle work has to happen.
#pragma once

#include "desktop.h"
#include "engine.h"
#include "host_form.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>

namespace zov::testing {

struct StatementRow {
    std::string_view statement; // one statement, as run() takes it
    std::string_view expected;  // its result
};

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads `script` (event declarations the test relies on), creates the main window and waits
    // until it has fired "load" and is shown.
    void startEngine(std::string_view script = {});
    // Runs one statement inside an event and returns its result ("" when it gives nothing); an
    // assignment ("&name = ...") runs as written. The error record is cleared first.
    std::string run(std::string_view statement);
    // Runs every row and compares, naming the statement on a mismatch; no row may report an
    // error.
    void expectRows(std::initializer_list<StatementRow> rows);
    // Runs `statement` and expects the error report `message`.
    void expectError(std::string_view statement, std::string_view message);

    std::string var(std::string_view name);
    // The message field of the last error report, empty when none was made.
    std::string lastError() const;

    // Spins the event loop until `done` holds; false when it still does not after 10 seconds.
    bool waitUntil(const std::function<bool()>& done);
    // Spins the event loop for `milliseconds`, so that round trips to the X server and the
    // window manager complete, then runs an idle pass.
    void settle(int milliseconds = 300);

    // Runs `act` on the widget `find` gives, once it gives one; the check runs from the event
    // loop, so `act` runs inside the modal loop of a statement that waits (a menu, a dialog).
    // After 10 seconds without one it closes the active pop-up or modal window, so that a
    // failing test cannot hang in it.
    static void whenShown(std::function<QWidget*()> find, std::function<void(QWidget&)> act);

    TzovEngineWin& form(int index);
    // The window's X11 id, as the handle keyword gives it.
    std::uint32_t handleOf(int index);

    std::unique_ptr<Desktop> desktop;
    std::unique_ptr<Engine> engine;

private:
    std::string script_;
};

} // namespace zov::testing
