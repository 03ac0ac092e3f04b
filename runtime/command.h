// What every command handler sees: the statement it runs and the engine, and what it gives back.
#pragma once

#include "statement.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zov {

class Engine;

// A command gives a text, or nothing.
using CommandResult = std::optional<std::string>;

// One split statement: its command words and its arguments. A handler's statement is its own
// for the whole call: statements that run meanwhile (nested events, error handlers, functions
// the handler calls) are split into statements of their own.
struct Statement {
    HeadWords words;
    Args args;
};

using CommandHandler = CommandResult (*)(Engine&, Statement&);

// An entry of a keyword table: a handler, or a nested table that the next command word is
// looked up in (`window.group.count` finds "group", then "count" in its table).
struct CommandEntry {
    std::string_view keyword;
    CommandHandler handler = nullptr;
    std::span<const CommandEntry> keywords = {};
};

} // namespace zov
