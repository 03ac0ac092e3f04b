// An engine with the language and the disk command, without a display, and a folder of its own
// for each test. Statements are compiled by the project's compiler and run inside an event.
#pragma once

#include "engine.h"
#include "host.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace zov::testing {

class QuietDiskHost : public Host {
public:
    std::uint32_t tickCount() override { return 1000; }
    int showMessage(const std::string&) override { return 1; }
};

struct DiskRow {
    std::string statement; // as run() takes it
    std::string expected;  // its result
    std::string error;     // the error it reports, empty for none
};

class DiskTest : public ::testing::Test {
protected:
    DiskTest();
    void SetUp() override;
    void TearDown() override;

    // Runs one statement and returns its result ("" when it gives nothing). The error record is
    // cleared first.
    std::string run(std::string_view statement);
    // Runs every row, naming the statement on a mismatch.
    void expectRows(const std::vector<DiskRow>& rows);
    // The message field of the last error report, empty when none was made.
    std::string lastError() const;

    void setVar(std::string_view name, std::string_view value);
    std::string var(std::string_view name);

    // A path inside the test's folder.
    std::string path(std::string_view name) const { return (folder / name).string(); }
    static void writeFile(const std::string& file, std::string_view content);
    static std::string readFile(const std::string& file);

    // Event declarations compiled before every statement, such as an "error" event.
    std::string script;
    std::filesystem::path folder;
    QuietDiskHost host;
    Engine engine;
};

} // namespace zov::testing
