/*
 * Implements the DiskTest fixture. Each fixture owns an engine built with the language commands
 * plus the disk command. run() wraps a single statement, together with the fixture's script text,
 * in a compiled "runstatement" event, fires that event, and reads back the result variable. The
 * file helpers use binary mode so that tests compare exact bytes.
 */
#include "disk_fixture.h"

#include "../support/error_record.h"
#include "../support/test_folder.h"
#include "compile_source.h"
#include "disk_command.h"
#include "load_code.h"
#include "run_loop.h"
#include "variable_access.h"

#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace zov::testing {
namespace {

// The command table is built once and kept in static storage, so the span handed to every engine
// stays valid for the life of the process.
std::span<const CommandEntry> diskTestCommands() {
    static const std::vector<CommandEntry> commands = [] {
        std::vector<CommandEntry> all(languageCommands().begin(), languageCommands().end());
        all.push_back({"disk", diskCommand});
        return all;
    }();
    return commands;
}

} // namespace

// host is declared before engine in the class, so it already exists when the engine is constructed
// with it.
DiskTest::DiskTest() : engine(host, diskTestCommands()) {}

void DiskTest::SetUp() {
    // Tests run in parallel processes: the folder carries the process and the test.
    folder = freshTestFolder("disk_test");
}

void DiskTest::TearDown() {
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing during teardown.
    std::filesystem::remove_all(folder, error);
}

std::string DiskTest::run(std::string_view statement) {
    const std::string source =
        script + "\nevent.runstatement\n&result = " + std::string(statement) + "\nevent.end\n";
    const CompiledSource compiled = compileSource(source);
    EXPECT_FALSE(compiled.error) << statement;
    // A sentinel result makes the mismatch visible in the calling check as well as in the compile
    // check.
    if (compiled.error) return "<not compiled>";
    loadCodeText(engine, compiled.code);
    // Clearing the error record and presetting result to "" keeps the error and the value of one
    // statement from leaking into the next.
    engine.errorRecord.clear();
    AssignVariable(engine, "result", "");
    FireEvent(engine, "runstatement", true, -1, false);
    return var("result");
}

void DiskTest::expectRows(const std::vector<DiskRow>& rows) {
    for (const auto& row : rows) {
        EXPECT_EQ(run(row.statement), row.expected) << row.statement;
        EXPECT_EQ(lastError(), row.error) << row.statement;
    }
}

std::string DiskTest::lastError() const {
    return errorRecordMessage(engine.errorRecord);
}

void DiskTest::setVar(std::string_view name, std::string_view value) {
    AssignVariable(engine, name, value);
}

std::string DiskTest::var(std::string_view name) {
    return ReadVariable(engine, name).value_or("<none>");
}

void DiskTest::writeFile(const std::string& file, std::string_view content) {
    std::ofstream(file, std::ios::binary) << content;
}

std::string DiskTest::readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    // "<missing>" stands for a file that cannot be opened; tests compare against it after a move
    // or delete.
    if (!in) return "<missing>";
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace zov::testing
