/*
 * Routes a split statement to its command. Dispatcher copies the entries into one bucket per first
 * keyword byte, and find searches only the bucket of the word's first byte. Dispatch checks the
 * run state and the statement budget, then runs the entry or hands the statement to Fallback.
 * runKeyword and dispatchSubCommand then alternate, one command word deeper each time, until an
 * entry with a handler or an unknown word is reached.
 */
#include "dispatcher.h"

#include "engine.h"
#include "function_call.h"
#include "script_error.h"

#include <exception>

namespace zov {

Dispatcher::Dispatcher(std::span<const CommandEntry> commands) {
    // An entry with an empty keyword has no first byte to bucket by, so find can never return it.
    for (const auto& command : commands)
        if (!command.keyword.empty()) // kept in table order: the first one wins
            byFirstByte_[static_cast<unsigned char>(command.keyword[0])].push_back(command);
}

const CommandEntry* Dispatcher::find(std::string_view keyword) const {
    // An empty first word finds nothing, so Dispatch hands that statement to the fallback.
    if (keyword.empty()) return nullptr;
    for (const auto& command : byFirstByte_[static_cast<unsigned char>(keyword[0])])
        if (command.keyword == keyword) return &command;
    return nullptr;
}

CommandResult Dispatch(Engine& engine, Statement& statement) {
    return Dispatch(engine, statement, engine.dispatcher.find(statement.words[0]));
}

CommandResult Dispatch(Engine& engine, Statement& statement, const CommandEntry* keyword) {
    if (engine.run.terminating) return std::nullopt;
    if (auto& budget = engine.run.statementBudget) {
        // Example: a budget of 1 lets this statement run and leaves 0; the next call sets
        // terminating and returns nothing, and every later call returns at the check above.
        if (*budget == 0) {
            engine.run.terminating = true;
            return std::nullopt;
        }
        --*budget;
    }
    try {
        if (keyword) return runKeyword(engine, statement, *keyword, 0);
        return Fallback(engine, statement);
    } catch (const std::exception& exception) {
        ReportException(engine, exception.what());
    } catch (...) {
        ReportException(engine, "Unknown exception.");
    }
    // A statement whose handler threw has no result once the exception is reported.
    return std::nullopt;
}

const CommandEntry* findKeyword(std::span<const CommandEntry> table, std::string_view word) {
    for (const auto& entry : table)
        if (entry.keyword == word) return &entry;
    return nullptr;
}

CommandResult runKeyword(Engine& engine, Statement& statement, const CommandEntry& entry,
                         std::size_t wordIndex) {
    if (entry.handler) return entry.handler(engine, statement);
    return dispatchSubCommand(engine, statement, entry.keywords, wordIndex + 1);
}

CommandResult dispatchSubCommand(Engine& engine, Statement& statement,
                                 std::span<const CommandEntry> table, std::size_t wordIndex) {
    // A word at or past kHeadWordCount is never looked up, so nesting deeper than the head words
    // ends in the fallback.
    if (wordIndex < kHeadWordCount)
        if (const auto* entry = findKeyword(table, statement.words[wordIndex]))
            return runKeyword(engine, statement, *entry, wordIndex);
    return Fallback(engine, statement);
}

} // namespace zov
