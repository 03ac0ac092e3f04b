// doevent.NAME(delay, window)   queue the event NAME to run after `delay` milliseconds
#include "../engine.h"
#include "language_commands.h"

namespace zov {

std::optional<std::string> doeventCommand(Engine& engine) {
    const std::uint32_t due =
        engine.host.tickCount() + static_cast<std::uint32_t>(engine.args.integer(0, 0));
    if (engine.queue.push(engine.headWords[1], due, engine.args.integer(1, -1)))
        engine.host.eventQueued(due);
    return std::nullopt;
}

} // namespace zov
