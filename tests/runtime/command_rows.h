// Table-driven checks of one command at a time, run through an event with raw argument texts.
#pragma once

#include "script_fixture.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zov::testing {

struct CommandRow {
    std::string_view words;             // the command words, such as "str.sub"
    std::vector<std::string_view> args; // raw texts: any byte but the separator is allowed
    std::string_view expected;          // the result; "<none>" when nothing is returned
};

class CommandFixture : public ScriptFixture {
protected:
    // Runs "&r=words({&a0},{&a1},...)" inside an event, with variable ai holding args[i], and
    // returns r ("<none>" when the command returned nothing).
    std::string result(std::string_view words, std::span<const std::string_view> args);
    // Checks every row; a failure names the row's command and arguments.
    void expectRows(std::span<const CommandRow> rows);
};

} // namespace zov::testing
