/*
 * Binds the host, builds the dispatcher from the command table, names the innermost call, and
 * bumps a generation counter whenever the line buffer is replaced.
 */
#include "engine.h"

namespace zov {

Engine::Engine(Host& hostRef, std::span<const CommandEntry> commands)
    : host(hostRef), dispatcher(commands) {}

std::string_view Engine::currentFunctionName() const {
    return calls.empty() ? std::string_view() : std::string_view(calls.back().name);
}

void Engine::setLineBuffer(std::string_view text) {
    lineBuffer.assign(text);
    ++lineBufferGeneration;
}

} // namespace zov
