// Hands a split statement to the handler of its first command word.
#pragma once

#include "command.h"
#include "registries.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zov {

class Engine;

class Dispatcher {
public:
    explicit Dispatcher(std::span<const CommandEntry> commands);
    const CommandEntry* find(std::string_view keyword) const;

private:
    // Keywords are few and short: a list per first byte beats hashing every statement's word.
    std::array<std::vector<CommandEntry>, 256> byFirstByte_;
};

// Runs a split statement: the handler of its first command word, or the fallback. An exception
// that leaves the handler is the script's "exception" event (ReportException).
CommandResult Dispatch(Engine& engine, Statement& statement);
// The same with the entry of the first command word found beforehand; null for the fallback.
CommandResult Dispatch(Engine& engine, Statement& statement, const CommandEntry* keyword);

// The entry of `table` whose keyword is `word`, or null.
const CommandEntry* findKeyword(std::span<const CommandEntry> table, std::string_view word);

// Runs an entry found for command word `wordIndex`: its handler, or its nested table with the
// next command word.
CommandResult runKeyword(Engine& engine, Statement& statement, const CommandEntry& entry,
                         std::size_t wordIndex);

// Picks the entry of command word `wordIndex` from a command's own keyword table and runs it,
// following nested tables to the words after it; an unknown word goes to the fallback.
CommandResult dispatchSubCommand(Engine& engine, Statement& statement,
                                 std::span<const CommandEntry> table, std::size_t wordIndex = 1);

// A keyword that acts on what a command word designates: a window, a bitmap. The command
// resolves the designation once and hands the result to the handler. As in CommandEntry, an entry
// may instead hold a nested table for the next command word.
template <class Target> struct TargetEntry {
    std::string_view keyword;
    CommandResult (*handler)(Engine&, Statement&, Target&) = nullptr;
    std::span<const TargetEntry> keywords = {};
};

// A command word without handler, or a keyword a command does not know: the command words
// joined by "." name the script function to call.
CommandResult Fallback(Engine& engine, Statement& statement);

// Runs the entry of command word `wordIndex`, looked up in the tables in turn, on `target`; an
// unknown word goes to the fallback.
template <class Target>
CommandResult dispatchOnTarget(Engine& engine, Statement& statement, Target& target,
                               std::initializer_list<std::span<const TargetEntry<Target>>> tables,
                               std::size_t wordIndex = 2) {
    if (wordIndex < kHeadWordCount) {
        const std::string& word = statement.words[wordIndex];
        for (const auto table : tables)
            for (const auto& entry : table) {
                if (entry.keyword != word) continue;
                if (entry.handler) return entry.handler(engine, statement, target);
                return dispatchOnTarget(engine, statement, target, {entry.keywords}, wordIndex + 1);
            }
    }
    return Fallback(engine, statement);
}

// The language's own commands, in the order the dispatcher checks keywords.
std::span<const CommandEntry> languageCommands();

} // namespace zov
