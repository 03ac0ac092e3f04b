// The one table of the language's own keywords, in the order the dispatcher checks them. The
// desktop engine's table lists these with the commands of its windows, devices and network.
#include "language_commands.h"

#include "../dispatcher.h"

namespace zov {
namespace {

// clang-format off
constexpr CommandEntry kLanguageCommands[] = {
    {"s",        plainValueCommand},
    {"?",        choiceCommand},
    {"for",      forCommand},
    {"if",       ifCommand},
    {"doevent",  doeventCommand},
    {"event",    eventCommand},
    {"function", functionCommand},
    {"return",   returnCommand},
    {"while",    whileCommand},
    {"num",      numCommand},
    {"var",      varCommand},
    {"str",      strCommand},
};
// clang-format on

} // namespace

std::span<const CommandEntry> languageCommands() {
    return kLanguageCommands;
}

} // namespace zov
