// while(condition) ... while.exit ... while.end
// The while line evaluates its condition each time the loop comes round: while.end jumps back
// to it.
#include "../control_flow.h"
#include "../dispatcher.h"
#include "../engine.h"
#include "../function_call.h"
#include "../messages.h"
#include "../script_error.h"
#include "language_commands.h"

namespace zov {
namespace {

// Leaves the innermost loop: continues after its matching while.end.
void leaveLoop(Engine& engine) {
    if (skipToBlockEnd(engine, whileLine, false) != BlockLine::closing) {
        ReportScriptError(engine, messages::kWhileEnd);
        return;
    }
    if (!engine.loops.whiles.empty()) engine.loops.whiles.pop_back();
}

CommandResult whileEnd(Engine& engine, Statement&) {
    auto& whiles = engine.loops.whiles;
    if (whiles.empty()) {
        ReportScriptError(engine, messages::kWhileEnd);
        return std::nullopt;
    }
    engine.run.currentLine = whiles.back() - 1;
    whiles.pop_back();
    return std::nullopt;
}

CommandResult whileExit(Engine& engine, Statement&) {
    leaveLoop(engine);
    return std::nullopt;
}

} // namespace

CommandResult whileCommand(Engine& engine, Statement& statement) {
    const std::string& word = statement.words[1];
    if (word == "end") return whileEnd(engine, statement);
    if (word == "exit") return whileExit(engine, statement);
    if (!word.empty()) return Fallback(engine, statement);

    auto& whiles = engine.loops.whiles;
    if (whiles.size() >= kMaxOpenWhiles) {
        // No room for another loop: it does not run at all.
        ReportScriptError(engine, messages::kTooManyWhiles);
        if (engine.run.currentLine >= 0) skipToBlockEnd(engine, whileLine, false);
        return std::nullopt;
    }
    whiles.push_back(engine.run.currentLine);
    if (!statement.args.flag(0)) leaveLoop(engine);
    return std::nullopt;
}

} // namespace zov
