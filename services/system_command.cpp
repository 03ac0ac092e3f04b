// system.message(text)   a message box; "#" in the text becomes a line break
#include "system_command.h"

#include "dispatcher.h"
#include "engine.h"
#include "message.h"

namespace zov {
namespace {

std::optional<std::string> message(Engine& engine) {
    std::string text = engine.args.text(0);
    ShowMessage(engine, text);
    return std::nullopt;
}

constexpr CommandEntry kSystemCommands[] = {
    {"message", message},
};

} // namespace

std::optional<std::string> systemCommand(Engine& engine) {
    return dispatchSubCommand(engine, kSystemCommands);
}

} // namespace zov
