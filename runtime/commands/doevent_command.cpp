// doevent.NAME(delay, window)   queue the event NAME to run after `delay` milliseconds
#include "../engine.h"
#include "language_commands.h"

namespace zov {

CommandResult doeventCommand(Engine& engine, Statement& statement) {
    const std::uint32_t due =
        engine.host.tickCount() + static_cast<std::uint32_t>(statement.args.integer(0, 0));
    if (engine.queue.push(statement.words[1], due, statement.args.integer(1, -1)))
        engine.host.eventQueued(due);
    return std::nullopt;
}

} // namespace zov
