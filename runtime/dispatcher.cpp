#include "dispatcher.h"

#include "engine.h"
#include "function_call.h"

namespace zov {

Dispatcher::Dispatcher(std::span<const CommandEntry> commands) {
    for (const auto& command : commands)
        if (!command.keyword.empty()) // kept in table order: the first one wins
            byFirstByte_[static_cast<unsigned char>(command.keyword[0])].push_back(command);
}

CommandHandler Dispatcher::find(std::string_view keyword) const {
    if (keyword.empty()) return nullptr;
    for (const auto& command : byFirstByte_[static_cast<unsigned char>(keyword[0])])
        if (command.keyword == keyword) return command.handler;
    return nullptr;
}

std::optional<std::string> Dispatch(Engine& engine) {
    if (engine.run.terminating) return std::nullopt;
    if (auto& budget = engine.run.statementBudget) {
        if (*budget == 0) {
            engine.run.terminating = true;
            return std::nullopt;
        }
        --*budget;
    }
    if (const auto handler = engine.dispatcher.find(engine.headWords[0])) return handler(engine);
    return Fallback(engine);
}

std::optional<std::string> dispatchSubCommand(Engine& engine, std::span<const CommandEntry> table,
                                              std::size_t wordIndex) {
    const std::string& word = engine.headWords[wordIndex];
    for (const auto& entry : table)
        if (entry.keyword == word) return entry.handler(engine);
    return Fallback(engine);
}

} // namespace zov
