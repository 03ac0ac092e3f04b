/*
 * Runs one command through a generated event and compares its result with each row of a table.
 */
#include "command_rows.h"

#include "run_loop.h"
#include "variable_access.h"

namespace zov::testing {

std::string CommandFixture::result(std::string_view words, std::span<const std::string_view> args) {
    std::string statement = "&r=" + std::string(words) + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string name = "a" + std::to_string(i);
        // Arguments go in through variables rather than into the statement text, so commas, braces
        // or separator bytes in them are never parsed as syntax.
        AssignVariable(engine, name, args[i]);
        statement += (i == 0 ? "{&" : ",{&") + name + "}";
    }
    statement += ")";
    // Preset so that a command returning nothing leaves the sentinel in r.
    AssignVariable(engine, "r", "<none>");
    load({"event.go()", statement, "event.end()"});
    FireEvent(engine, "go", false, -1, false);
    return var("r");
}

void CommandFixture::expectRows(std::span<const CommandRow> rows) {
    for (const auto& row : rows) {
        std::string shown(row.words);
        for (const auto arg : row.args)
            shown.append(" [").append(arg).append("]");
        EXPECT_EQ(result(row.words, row.args), row.expected) << shown;
    }
}

} // namespace zov::testing
