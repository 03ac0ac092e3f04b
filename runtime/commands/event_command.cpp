// event.end / event.exit    end the running event
// event.NAME                a declaration line reached by running into it: goes to the fallback
#include "../dispatcher.h"
#include "../engine.h"
#include "language_commands.h"

namespace zov {
namespace {

std::optional<std::string> endEvent(Engine& engine) {
    engine.run.currentLine = -1;
    engine.run.currentEvent.clear();
    return std::nullopt;
}

constexpr CommandEntry kEventCommands[] = {
    {"end", endEvent},
    {"exit", endEvent},
};

} // namespace

std::optional<std::string> eventCommand(Engine& engine) {
    return dispatchSubCommand(engine, kEventCommands);
}

} // namespace zov
