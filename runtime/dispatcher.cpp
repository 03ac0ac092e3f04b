#include "dispatcher.h"

#include "engine.h"
#include "function_call.h"

namespace zov {

Dispatcher::Dispatcher(std::span<const CommandEntry> commands) {
    for (const auto& command : commands)
        handlers_.emplace(std::string(command.keyword), command.handler); // the first one wins
}

CommandHandler Dispatcher::find(std::string_view keyword) const {
    const auto found = handlers_.find(keyword);
    return found == handlers_.end() ? nullptr : found->second;
}

std::optional<std::string> Dispatch(Engine& engine) {
    if (engine.run.terminating) return std::nullopt;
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
