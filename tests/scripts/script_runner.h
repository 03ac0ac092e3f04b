// Runs source scripts the way the engine does: compiled by the project's compiler, loaded into
// a fresh engine, driven by firing events.
#pragma once

#include "engine.h"
#include "host.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace zov::testing {

class QuietHost : public Host {
public:
    std::uint32_t now = 1000;
    std::uint32_t tickCount() override { return now; }
    int showMessage(const std::string&) override { return 1; }
};

class ScriptTest : public ::testing::Test {
protected:
    ScriptTest();

    // Compiles tests/scripts/NAME and loads it; a compile error fails the test.
    void loadScript(std::string_view name);
    // Fires an event as an outside source does (not immediate, no window).
    void fire(std::string_view event);
    // Element 0 of a variable, "<none>" when it does not exist.
    std::string var(std::string_view name);
    // The message field of the error record, empty when no error was recorded.
    std::string lastError() const;

    QuietHost host;
    Engine engine;
};

} // namespace zov::testing
