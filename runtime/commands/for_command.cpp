// for(variable, start, end, step) ... for.exit ... for.next
// The end is exclusive and the step defaults to 1. The counter lives in the loop, so
// assigning the loop variable inside the body does not change the iteration.
#include "../control_flow.h"
#include "../dispatcher.h"
#include "../engine.h"
#include "../eval_int.h"
#include "../function_call.h"
#include "../messages.h"
#include "../script_error.h"
#include "../variable_access.h"
#include "language_commands.h"

#include <cstdint>

namespace zov {
namespace {

bool goesOn(const ForLoop& loop) {
    return loop.step > 0 ? loop.current < loop.end : loop.current > loop.end;
}

// Continues after the matching for.next, removing the innermost loop when `open`.
void leaveLoop(Engine& engine, bool open) {
    if (skipToBlockEnd(engine, forLine, false) != BlockLine::closing) {
        ReportScriptError(engine, messages::kForNext);
        return;
    }
    if (open && !engine.loops.fors.empty()) engine.loops.fors.pop_back();
}

CommandResult forNext(Engine& engine, Statement&) {
    auto& fors = engine.loops.fors;
    if (fors.empty()) {
        ReportScriptError(engine, messages::kForNext);
        return std::nullopt;
    }
    ForLoop& loop = fors.back();
    loop.current = static_cast<std::int32_t>(static_cast<std::uint32_t>(loop.current) +
                                             static_cast<std::uint32_t>(loop.step));
    if (!goesOn(loop)) {
        fors.pop_back();
        return std::nullopt;
    }
    if (engine.variables.valid(loop.variable))
        engine.variables.setElement(loop.variable, 0, IntToText(loop.current));
    engine.run.currentLine = loop.line;
    return std::nullopt;
}

CommandResult forExit(Engine& engine, Statement&) {
    leaveLoop(engine, true);
    return std::nullopt;
}

CommandResult forOpen(Engine& engine, Statement& statement) {
    if (engine.loops.fors.size() >= kMaxOpenFors) {
        // No room for another loop: it does not run at all.
        ReportScriptError(engine, messages::kTooManyFors);
        leaveLoop(engine, false);
        return std::nullopt;
    }
    const std::string start = statement.args.text(1);
    const int end = statement.args.integer(2, 0);
    const int step = statement.args.integer(3, 1);
    const int variable = AssignVariable(engine, statement.args.text(0), start);
    if (variable < 0) {
        leaveLoop(engine, false); // the loop variable could not be assigned: no iteration
        return std::nullopt;
    }
    ForLoop loop{engine.run.currentLine, end, step, EvalInt(start, 0), variable};
    engine.variables.setElement(variable, 0, IntToText(loop.current));
    const bool runs = goesOn(loop);
    engine.loops.fors.push_back(loop);
    if (!runs) leaveLoop(engine, true);
    return std::nullopt;
}

} // namespace

CommandResult forCommand(Engine& engine, Statement& statement) {
    const std::string& word = statement.words[1];
    if (word == "next") return forNext(engine, statement);
    if (word == "exit") return forExit(engine, statement);
    if (!word.empty()) return Fallback(engine, statement);
    return forOpen(engine, statement);
}

} // namespace zov
