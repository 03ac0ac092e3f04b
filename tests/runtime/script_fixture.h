// A fresh engine with a fake clock, loaded from compiled lines written in a readable notation.
#pragma once

#include "dispatcher.h"
#include "engine.h"
#include "host.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zov::testing {

// Compiled statement text from a readable notation: "(" and ")" stand for the opening and
// closing bytes, "," and "." for the separator, "{" and "}" for a sub-expression, "~" for the
// condition mark and "`" for a literal full stop. Other characters stand for themselves.
std::string compiled(std::string_view notation);

class TestHost : public Host {
public:
    std::uint32_t now = 1000;
    std::vector<std::string> messages;
    std::map<int, std::string> groups;
    bool terminateRequested = false;

    std::uint32_t tickCount() override { return now; }
    int showMessage(const std::string& text) override {
        messages.push_back(text);
        return 1;
    }
    std::string windowGroupName(int index) override {
        const auto found = groups.find(index);
        return found == groups.end() ? std::string() : found->second;
    }
    void requestTerminate() override { terminateRequested = true; }
};

class ScriptFixture : public ::testing::Test {
public:
    ScriptFixture();

    // Loads the lines, each in the notation of `compiled`, "&target=" prefixes included.
    void load(std::initializer_list<std::string_view> lines);
    // Element 0 (or the given element) of a variable; "<none>" when the variable is missing.
    std::string var(std::string_view name, int index = 0);
    // Test commands besides the language's own: log(...) records its arguments, echo(x)
    // returns x, nothing() returns nothing, fire(name, immediate, window, append) fires an
    // event and returns what FireEvent returned, throw(message) throws, logafter(name, text)
    // fires an event immediately and then logs "after:" and text, nest.inner.leaf(x) returns "leaf:x".
    // The texts the test command log(...) recorded, one per call, arguments joined by "|".
    std::vector<std::string> log;

    TestHost host;
    Engine engine;
};

// The error record split into its five fields.
std::vector<std::string> errorFields(const Engine& engine);

// A host that writes every error reported down as errorRow writes it.
class ErrorRecordingHost : public TestHost {
public:
    std::vector<std::string> errors;
    void scriptErrorReported(const std::string (&fields)[5]) override {
        errors.push_back(errorRow(fields[2], fields[3]));
    }
    static std::string errorRow(std::string_view message, std::string_view statement) {
        return std::string(message) + " | " + std::string(statement);
    }
};

// The compiled code of the event "go": `lines`, in the notation of `compiled`, then
// kLastStatementProbe; `after` follows the event (declarations of functions and events).
std::string probedEventCode(const std::vector<std::string>& lines,
                            const std::vector<std::string>& after = {});

// A line that reads an invalid index: the error it reports names the statement that ran last at
// the level of the run loop, so that a test sees what the lines before it left behind ("()"
// when none ran: the declaration of an event is not run as a statement).
inline constexpr std::string_view kLastStatementProbe = "&probe=s({&list[x]})";

} // namespace zov::testing
