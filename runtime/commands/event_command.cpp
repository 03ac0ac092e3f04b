// event.end / event.exit    end the running event
// event.NAME                a declaration line reached by running into it: goes to the fallback
#include "../dispatcher.h"
#include "../engine.h"
#include "language_commands.h"

namespace zov {
namespace {

CommandResult endEvent(Engine& engine, Statement&) {
    engine.run.currentLine = -1;
    engine.run.currentEvent.clear();
    return std::nullopt;
}

constexpr CommandEntry kEventCommands[] = {
    {"end", endEvent},
    {"exit", endEvent},
};

} // namespace

CommandResult eventCommand(Engine& engine, Statement& statement) {
    return dispatchSubCommand(engine, statement, kEventCommands);
}

} // namespace zov
