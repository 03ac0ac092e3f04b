#include "run_loop.h"

#include "control_bytes.h"
#include "engine.h"
#include "evaluate.h"
#include "messages.h"
#include "prepared_line.h"
#include "script_error.h"
#include "text_append.h"
#include "variable_access.h"

#include <string>

namespace zov {

int FireEvent(Engine& engine, std::string_view name, bool immediate, int windowIndex,
              bool appendWindowName) {
    if (engine.run.terminating) return 0;
    std::string fullName(name);
    if (appendWindowName && windowIndex >= 0) {
        if (const auto group = engine.host.windowGroupName(windowIndex); !group.empty())
            fullName.append(":").append(group);
    }
    if (fullName.size() > kMaxEventNameLength || !engine.events.mayBeDeclared(fullName)) return 0;
    if (fullName == engine.run.currentEvent && name != "load") return 0;

    if (immediate || engine.run.currentLine < 0) {
        if (const auto* declarations = engine.events.linesOf(fullName)) {
            // The loops of an event it interrupts go on after it.
            const LoopDepth loops = engine.loops.depth();
            // The registry is filled once at load and never changes while events run.
            for (const int line : *declarations) {
                if (engine.run.terminating) break;
                engine.run.currentEvent = fullName;
                engine.run.currentLine = line + 1;
                engine.run.currentWindow = windowIndex;
                RunLoop(engine);
                engine.loops.closeAbove(loops);
            }
        }
        return 1;
    }
    if (engine.queue.push(fullName, 0, windowIndex)) engine.host.eventQueued(0);
    return 0;
}

void DrainEventQueue(Engine& engine) {
    for (std::size_t i = 0; i < engine.queue.size(); ++i) {
        if (engine.run.currentLine >= 0) return;
        const QueuedEvent& entry = engine.queue[i];
        if (entry.due > engine.host.tickCount()) continue;
        const QueuedEvent event = entry; // the queue may change while the event runs
        if (FireEvent(engine, event.name, true, event.windowIndex, false) != 0) {
            engine.queue.removeSerial(event.serial);
            return;
        }
    }
}

bool hasRunnableQueuedEvent(const Engine& engine, std::uint32_t now) {
    if (engine.run.terminating || engine.run.currentLine >= 0) return false;
    for (std::size_t i = 0; i < engine.queue.size(); ++i) {
        const QueuedEvent& entry = engine.queue[i];
        if (entry.due <= now && engine.events.mayBeDeclared(entry.name) &&
            !(entry.name == engine.run.currentEvent && entry.name != "load"))
            return true;
    }
    return false;
}

void abandonRunningEvent(Engine& engine) {
    engine.run.currentLine = -1;
    engine.run.currentEvent.clear();
    engine.calls.clear();
    engine.savedLineBytes = 0;
}

namespace {

// The value back in the argument it was taken from, when the statement that made it (the last
// one run at this level) took it.
std::string& givenBack(Engine& engine, std::string& value) {
    Statement* statement = engine.statements.current();
    return statement ? statement->args.giveBackTaken(value) : value;
}

// Assigns a line's value to its target. A value taken from the statement's argument goes back
// there once the target's own sub-expressions are evaluated, so that an error in the target
// reports the statement as written; the variable still takes the value's storage over.
void assignResult(Engine& engine, std::string_view target, std::string& value) {
    if (target.find(bytes::kSubOpen) == std::string_view::npos) {
        if (!target.empty())
            assignVariableTaking(engine, target, std::move(givenBack(engine, value)));
        return;
    }
    std::string name(target);
    if (const auto resolved = EvaluateLine(engine, name, false))
        assignVariableTaking(engine, *resolved, std::move(givenBack(engine, value)));
}

// Runs the line by a fast path where one applies: appending in place, or the line's prepared
// pieces. False when the line is to run the general way; nothing has changed then.
bool runFast(Engine& engine, const CodeLine& line, PreparedLine* prepared,
             std::optional<std::string>& result) {
    if (line.appendsInPlace) {
        engine.setLineBuffer(line.code);
        return appendInPlace(engine, line.target, line.code);
    }
    return prepared && prepared->usable && runPreparedLine(engine, *prepared, line.code, result);
}

} // namespace

void RunLoop(Engine& engine) {
    // Started inside a handler (an immediate event), the handler's statement is current again
    // once this loop ends.
    struct StatementMark {
        StatementStack& stack;
        std::size_t mark = stack.mark();
        ~StatementMark() { stack.restore(mark); }
    } statementMark{engine.statements};
    RunState& run = engine.run;
    if (run.currentLine < 0 || run.currentLine >= engine.lines.count()) {
        run.currentLine = -1;
        return;
    }
    while (!run.terminating) {
        if (run.interrupted) {
            abandonRunningEvent(engine);
            return;
        }
        const int lineNumber = run.currentLine;
        const CodeLine line = engine.lines[lineNumber];
        PreparedLine* prepared = nullptr;
        if (!line.malformed && !line.appendsInPlace && !run.plainTextPath)
            prepared = engine.lines.prepared(lineNumber, [&](const CodeLine& code) {
                return prepareLine(engine.dispatcher, code);
            });
        std::optional<std::string> result;
        if (line.malformed) {
            ReportScriptError(engine, messages::kSyntax);
        } else {
            run.retry = false;
            if (!run.plainTextPath && runFast(engine, line, prepared, result)) {
                run.abort = false;
            } else {
                engine.setLineBuffer(line.code);
                run.retry = true;
            }
            // A function called by the statement runs its lines from the line buffer here, and
            // so does the statement a function returned to.
            while (run.retry) {
                run.retry = false;
                result = EvaluateLine(engine, engine.lineBuffer, true);
                run.abort = false;
            }
        }

        if (run.currentLine >= 0 && result) {
            // The current line may be another one by now (a function returned); the same
            // number is the same line, already looked at.
            if (run.currentLine != lineNumber)
                assignResult(engine, engine.lines[run.currentLine].target, *result);
            else if (prepared && prepared->plainTarget)
                engine.variables.setElementTaking(
                    prepared->target.findOrCreate(engine.variables, line.target), 0,
                    std::move(givenBack(engine, *result)));
            else
                assignResult(engine, line.target, *result);
        }

        if (run.currentLine < 0 || run.stop) return;
        if (++run.currentLine >= engine.lines.count()) {
            ReportScriptError(engine, messages::kEndOfCode);
            run.currentLine = -1;
            return;
        }
    }
}

} // namespace zov
