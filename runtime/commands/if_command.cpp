// if(condition) ... if.else ... if.end
// A false condition skips to the matching else or end; a true branch that reaches its else
// skips to the matching end. Nested ifs inside a skipped branch are stepped over.
#include "../control_flow.h"
#include "../dispatcher.h"
#include "../engine.h"
#include "language_commands.h"

namespace zov {
namespace {

CommandResult ifEnd(Engine& engine, Statement&) {
    engine.loops.ifNesting = std::max(engine.loops.ifNesting - 1, 0);
    return std::nullopt;
}

CommandResult ifElse(Engine& engine, Statement&) {
    skipToBlockEnd(engine, ifLine, false);
    return std::nullopt;
}

CommandResult ifOpen(Engine& engine, Statement& statement) {
    ++engine.loops.ifNesting;
    if (!statement.args.text(0).starts_with('0')) return std::nullopt;
    if (skipToBlockEnd(engine, ifLine, true) == BlockLine::closing)
        engine.loops.ifNesting = std::max(engine.loops.ifNesting - 1, 0);
    return std::nullopt;
}

} // namespace

CommandResult ifCommand(Engine& engine, Statement& statement) {
    const std::string& word = statement.words[1];
    if (word == "end") return ifEnd(engine, statement);
    if (word == "else") return ifElse(engine, statement);
    return ifOpen(engine, statement);
}

} // namespace zov
