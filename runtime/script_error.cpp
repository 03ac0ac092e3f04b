/*
 * Turns a failing statement into the script's error record and runs the script's handlers.
 * ReportScriptError builds five fields (the event or function context, the line number, the
 * message, the statement as split, and the line as written), ends each with kErrorFieldSeparator,
 * hands them to the host and runs the "error" event at once. ReportException first abandons
 * everything running and then tries the "exception" event.
 */
#include "script_error.h"

#include "control_bytes.h"
#include "engine.h"
#include "run_loop.h"

#include <cstdio>

namespace zov {
namespace {

std::string contextField(const Engine& engine) {
    if (!engine.run.currentEvent.empty()) return "event." + engine.run.currentEvent;
    if (const auto function = engine.currentFunctionName(); !function.empty())
        return "function." + std::string(function);
    return {};
}

// With head words {"a","b"} and arguments {"x","y"} the field reads "a.b(x,y)"; empty head words
// are skipped, and the arguments stop at the first empty one after the first.
std::string statementField(const Engine& engine) {
    const Statement* statement = engine.statements.current();
    if (!statement) return "()";
    const HeadWords& words = statement->words;
    const Args& args = statement->args;
    std::string text = words[0];
    for (std::size_t i = 1; i < kHeadWordCount; ++i)
        if (!words[i].empty()) text.append(".").append(words[i]);
    text.append("(").append(args[0]);
    for (std::size_t i = 1; i < kArgCount && !args[i].empty(); ++i)
        text.append(",").append(args[i]);
    return text.append(")");
}

std::string lineField(const Engine& engine) {
    const int number = engine.run.currentLine;
    if (number < 0 || number >= engine.lines.count()) return {};
    const CodeLine& line = engine.lines[number];
    std::string text;
    if (!line.target.empty()) text.append(line.target).append("=");
    text.append(line.code);
    return displayCode(text);
}

} // namespace

std::string displayCode(std::string_view code) {
    std::string text(code);
    for (char& c : text) {
        switch (c) {
        case bytes::kOpen:
            c = '(';
            break;
        case bytes::kClose:
            c = ')';
            break;
        case bytes::kSubOpen:
            c = '[';
            break;
        case bytes::kSubClose:
            c = ']';
            break;
        case bytes::kConditionMark:
            c = ' ';
            break;
        case bytes::kSeparator:
            c = '.';
            break;
        default:
            break;
        }
    }
    return text;
}

void ReportScriptError(Engine& engine, std::string_view message) {
    // Errors raised while "_initialize" runs are dropped entirely: no record, no host call and no
    // event.
    if (engine.run.currentEvent == "_initialize") return;
    const std::string fields[5] = {contextField(engine), std::to_string(engine.run.currentLine),
                                   std::string(message), statementField(engine), lineField(engine)};
    engine.errorRecord.clear();
    for (const auto& field : fields)
        engine.errorRecord.append(field).append(kErrorFieldSeparator);
    engine.host.scriptErrorReported(fields);
    // FireEvent drops this when "error" is already the running event, so an error inside the
    // handler does not start the handler again.
    FireEvent(engine, "error", true, 0, false);
}

void ReportException(Engine& engine, std::string_view message) {
    abandonRunningEvent(engine);
    engine.errorRecord.assign(message);
    // An exception inside the "exception" event is not handled by running it again.
    bool handled = false;
    if (!engine.run.handlingException) {
        engine.run.handlingException = true;
        // Though not immediate, abandonRunningEvent has just set currentLine to -1, so FireEvent
        // runs the event now instead of queueing it.
        handled = FireEvent(engine, "exception", false, 0, false) != 0;
        engine.run.handlingException = false;
    }
    // Whatever the event did, the statement that threw is abandoned.
    engine.run.retry = false;
    engine.run.abort = true;
    if (handled) return;
    std::fprintf(stderr, "zovengine: %.*s\n", static_cast<int>(message.size()), message.data());
    engine.run.exitStatus = 1;
    engine.host.requestTerminate();
}

} // namespace zov
