// if(condition) ... if.else ... if.end
// A false condition skips to the matching else or end; a true branch that reaches its else
// skips to the matching end. Nested ifs inside a skipped branch are stepped over.
#include "../control_flow.h"
#include "../dispatcher.h"
#include "../engine.h"
#include "language_commands.h"

namespace zov {
namespace {

std::optional<std::string> ifEnd(Engine& engine) {
    engine.loops.ifNesting = std::max(engine.loops.ifNesting - 1, 0);
    return std::nullopt;
}

std::optional<std::string> ifElse(Engine& engine) {
    skipToBlockEnd(engine, ifLine, false);
    return std::nullopt;
}

std::optional<std::string> ifOpen(Engine& engine) {
    ++engine.loops.ifNesting;
    if (!engine.args.text(0).starts_with('0')) return std::nullopt;
    if (skipToBlockEnd(engine, ifLine, true) == BlockLine::closing)
        engine.loops.ifNesting = std::max(engine.loops.ifNesting - 1, 0);
    return std::nullopt;
}

} // namespace

std::optional<std::string> ifCommand(Engine& engine) {
    const std::string& word = engine.headWords[1];
    if (word == "end") return ifEnd(engine);
    if (word == "else") return ifElse(engine);
    return ifOpen(engine);
}

} // namespace zov
