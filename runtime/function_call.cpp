/*
 * Calls script functions and returns from them. A call looks up the declaring line and pushes a
 * frame with the return line, the whole current line buffer and the sub-expression position. It
 * assigns the arguments to the parameters and jumps into the body by replacing the line buffer. On
 * return, the frame is popped, loops opened since the call are closed, and the value is either
 * spliced into the saved line at the sub-expression or becomes the line buffer. pushFrame and
 * popFrame keep savedLineBytes equal to the total size of the saved lines.
 */
#include "function_call.h"

#include "control_bytes.h"
#include "engine.h"
#include "messages.h"
#include "run_loop.h"
#include "script_error.h"
#include "variable_access.h"

#include <array>

namespace zov {
namespace {

// Fallback joins at most this many command words into a function name.
constexpr std::size_t kMaxFallbackWords = 4;

// Pushes a frame unless the call depth or the room for saved lines is exhausted, in which case
// "memoryfull" is fired.
bool pushFrame(Engine& engine, std::string_view name, std::string savedLine,
               std::optional<SubExpressionPosition> subExpression) {
    // Both limits are checked before anything changes, so a refused call leaves calls and
    // savedLineBytes as they were.
    if (engine.calls.size() >= kMaxCallDepth ||
        engine.savedLineBytes + savedLine.size() > kMaxSavedLineBytes) {
        FireEvent(engine, "memoryfull", false, 0, false);
        return false;
    }
    engine.savedLineBytes += savedLine.size();
    engine.calls.push_back({engine.run.currentLine, std::string(name), std::move(savedLine),
                            subExpression, engine.loops.depth()});
    return true;
}

CallFrame popFrame(Engine& engine) {
    CallFrame frame = std::move(engine.calls.back());
    engine.calls.pop_back();
    engine.savedLineBytes -= frame.savedLine.size();
    return frame;
}

// Assigns the argument texts to the parameter names of the declaration at `line`.
void assignParameters(Engine& engine, int line, std::span<const std::string> values) {
    const std::string_view code = engine.lines[line].code;
    const std::size_t open = code.find(bytes::kOpen);
    if (open == std::string_view::npos) return;
    std::size_t end = code.rfind(bytes::kClose);
    // With no closing byte, or one before the opening byte, the parameter list runs to the end of
    // the code.
    if (end == std::string_view::npos || end < open) end = code.size();
    std::size_t pos = open + 1;
    // Each separator-delimited piece gets the next value. A piece is cut to
    // kMaxParameterNameLength, and an empty piece still uses up its value. The loop stops when
    // values or parameters run out.
    for (std::size_t k = 0; k < values.size() && pos <= end; ++k) {
        std::size_t next = code.find(bytes::kSeparator, pos);
        if (next == std::string_view::npos || next > end) next = end;
        const std::string_view parameter =
            code.substr(pos, std::min(next - pos, kMaxParameterNameLength));
        if (!parameter.empty()) AssignVariable(engine, parameter, values[k]);
        pos = next + 1;
    }
}

// Moves to the first body line of the function declared at `line`. False at the end of code.
bool enterBody(Engine& engine, int line) {
    engine.run.currentLine = line + 1;
    if (engine.run.currentLine < engine.lines.count()) return true;
    // The frame just pushed is popped again so savedLineBytes stays balanced, and currentLine -1
    // marks that no line runs.
    popFrame(engine);
    ReportScriptError(engine, messages::kEndOfCode);
    engine.run.currentLine = -1;
    return false;
}

} // namespace

CommandResult Fallback(Engine& engine, Statement& statement) {
    const HeadWords& words = statement.words;
    // Example: words "win", "move", "" give the name "win.move"; joining stops at the first empty
    // word.
    std::string name = words[0];
    for (std::size_t i = 1; i < kMaxFallbackWords && !words[i].empty(); ++i)
        name.append(".").append(words[i]);
    callFunction(engine, name, statement.args);
    return std::nullopt;
}

void callFunction(Engine& engine, std::string_view name, const Args& args) {
    // One leading underscore is dropped before the lookup.
    if (!name.empty() && name[0] == '_') name.remove_prefix(1);
    const int line = engine.functions.find(name);
    if (line < 0) {
        engine.errorRecord.assign(name);
        ReportScriptError(engine, messages::kUnknownKeyword);
        engine.run.abort = true;
        return;
    }
    // All kArgCount argument slots are passed, empty ones included, so every parameter up to that
    // count is assigned.
    std::array<std::string, kArgCount> values;
    for (std::size_t k = 0; k < kArgCount; ++k)
        values[k] = args[k];
    if (!pushFrame(engine, name, engine.lineBuffer, engine.subExpression)) {
        engine.run.abort = true;
        return;
    }
    assignParameters(engine, line, values);
    if (enterBody(engine, line)) engine.setLineBuffer(engine.lines[engine.run.currentLine].code);
    // retry is set only when the body was entered, while abort always ends the rest of the calling
    // line.
    engine.run.retry = engine.run.currentLine >= 0;
    engine.run.abort = true;
}

void returnFromFunction(Engine& engine, std::string_view value) {
    if (engine.calls.empty()) {
        ReportScriptError(engine, messages::kMisplacedFunctionEnd);
        return;
    }
    CallFrame frame = popFrame(engine);
    engine.loops.closeAbove(frame.loops);
    if (frame.subExpression) {
        const auto [open, close] = *frame.subExpression;
        // Example: a saved line whose sub-expression spans open 4 to close 9 has those six bytes
        // replaced by the value, and retry evaluates the rebuilt line again.
        frame.savedLine.replace(open, close - open + 1, value);
        engine.setLineBuffer(frame.savedLine);
        engine.run.retry = true;
    } else {
        engine.setLineBuffer(value);
    }
    // Execution resumes at the line that made the call.
    engine.run.currentLine = frame.returnLine;
}

// Returns false only when no function has this name; a call refused by pushFrame still returns
// true.
bool CallScriptFunction(Engine& engine, std::string_view name, std::span<const std::string> args) {
    const int line = engine.functions.find(name);
    if (line < 0) return false;
    // The frame saves no line and no sub-expression, and the body runs to completion in RunLoop
    // before the line buffer is cleared.
    if (!pushFrame(engine, name, std::string(), std::nullopt)) return true;
    assignParameters(engine, line, args.first(std::min(args.size(), kArgCount)));
    if (enterBody(engine, line)) RunLoop(engine);
    engine.setLineBuffer({});
    return true;
}

} // namespace zov
