// Hands a split statement to the handler of its first command word.
#pragma once

#include "registries.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zov {

class Engine;

// A command handler reads the statement from the engine's HeadWords and Args and returns a
// text or nothing.
using CommandHandler = std::optional<std::string> (*)(Engine&);

struct CommandEntry {
    std::string_view keyword;
    CommandHandler handler;
};

class Dispatcher {
public:
    explicit Dispatcher(std::span<const CommandEntry> commands);
    CommandHandler find(std::string_view keyword) const;

private:
    // Keywords are few and short: a list per first byte beats hashing every statement's word.
    std::array<std::vector<CommandEntry>, 256> byFirstByte_;
};

// Runs the statement now in the engine's HeadWords and Args.
std::optional<std::string> Dispatch(Engine& engine);

// Picks the handler of command word `wordIndex` from a command's own sub-command table;
// an unknown word goes to the fallback.
std::optional<std::string> dispatchSubCommand(Engine& engine, std::span<const CommandEntry> table,
                                              std::size_t wordIndex = 1);

// The language's own commands, in the order the dispatcher checks keywords.
std::span<const CommandEntry> languageCommands();

} // namespace zov
