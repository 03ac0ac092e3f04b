/*
 * Gives the runtime tests an engine whose command table is the language's commands followed by the
 * test commands, plus helpers that turn the readable notation into compiled statement bytes. Lines
 * in notation go through `compiled`, are joined with CRLF, and are passed to loadCodeText. `var`
 * and `errorFields` read the state a run left. The log commands write through a file-level pointer
 * that the fixture constructor sets, so a fixture must exist before any script calls log or
 * logafter.
 */
#include "script_fixture.h"

#include "../support/error_record.h"
#include "control_bytes.h"
#include "eval_int.h"
#include "load_code.h"
#include "run_loop.h"

#include <stdexcept>

namespace zov::testing {
namespace {

// Set only by the ScriptFixture constructor, so when several fixtures are alive, log entries go to
// the one constructed last.
ScriptFixture* current = nullptr;

// Always records argument 0, then adds "|" and each later argument up to the first empty one, so
// log(a,b,,c) records "a|b" and drops c.
CommandResult logCommand(Engine&, Statement& statement) {
    std::string entry = statement.args.text(0);
    for (std::size_t i = 1; i < kArgCount && !statement.args.text(i).empty(); ++i)
        entry.append("|").append(statement.args.text(i));
    current->log.push_back(entry);
    return std::nullopt;
}

// Returns its argument: a statement whose result is a chosen text.
CommandResult echoCommand(Engine&, Statement& statement) {
    return statement.args.text(0);
}

// fire(name, immediate, window, append): FireEvent as an event source calls it.
CommandResult fireCommand(Engine& engine, Statement& statement) {
    // If argument 2 is missing or not a number, the window reads as -1, and a missing flag reads
    // as false; FireEvent's integer result comes back as text.
    const std::string name = statement.args.text(0);
    return IntToText(FireEvent(engine, name, statement.args.flag(1), statement.args.integer(2, -1),
                               statement.args.flag(3)));
}

// Returns nothing at all.
CommandResult nothingCommand(Engine&, Statement&) {
    return std::nullopt;
}

// throw(message): a command that fails with an exception.
CommandResult throwCommand(Engine&, Statement& statement) {
    throw std::runtime_error(statement.args.text(0));
}

// logafter(name, text): fires event `name` immediately, then logs its own second argument,
// read after the event's statements ran.
CommandResult logAfterCommand(Engine& engine, Statement& statement) {
    FireEvent(engine, statement.args.text(0), true, -1, false);
    current->log.push_back("after:" + statement.args.text(1));
    return std::nullopt;
}

// nest.inner.leaf(x): a keyword found through two nested tables; returns "leaf:x".
CommandResult leafCommand(Engine&, Statement& statement) {
    return "leaf:" + statement.args.text(0);
}
constexpr CommandEntry kInnerKeywords[] = {{"leaf", leafCommand}};
// The "inner" entry has no handler of its own and points to kInnerKeywords, so "nest.inner.leaf"
// reaches leafCommand only through both tables.
constexpr CommandEntry kNestKeywords[] = {{"inner", nullptr, kInnerKeywords}};
CommandResult nestCommand(Engine& engine, Statement& statement) {
    return dispatchSubCommand(engine, statement, kNestKeywords);
}

std::vector<CommandEntry> testCommands() {
    std::vector<CommandEntry> commands(languageCommands().begin(), languageCommands().end());
    commands.push_back({"log", logCommand});
    commands.push_back({"echo", echoCommand});
    commands.push_back({"nothing", nothingCommand});
    commands.push_back({"fire", fireCommand});
    commands.push_back({"throw", throwCommand});
    commands.push_back({"logafter", logAfterCommand});
    commands.push_back({"nest", nestCommand});
    return commands;
}

} // namespace

// Each notation character becomes exactly one byte, so the output is as long as the input; for
// example "var.set(a,5)" uses the separator byte in two places.
std::string compiled(std::string_view notation) {
    std::string text;
    for (const char c : notation) {
        switch (c) {
        case '(':
            text.push_back(bytes::kOpen);
            break;
        case ')':
            text.push_back(bytes::kClose);
            break;
        case ',':
        case '.':
            text.push_back(bytes::kSeparator);
            break;
        case '{':
            text.push_back(bytes::kSubOpen);
            break;
        case '}':
            text.push_back(bytes::kSubClose);
            break;
        case '~':
            text.push_back(bytes::kConditionMark);
            break;
        case '`':
            text.push_back('.');
            break;
        default:
            text.push_back(c);
        }
    }
    return text;
}

ScriptFixture::ScriptFixture()
    : engine(host, [] {
          // The span the engine receives does not own the vector, so the vector is static: it is
          // built on the first construction and stays alive for every later engine.
          static const std::vector<CommandEntry> commands = testCommands();
          return std::span<const CommandEntry>(commands);
      }()) {
    current = this;
}

void ScriptFixture::load(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (const auto line : lines)
        text.append(compiled(line)).append("\r\n");
    loadCodeText(engine, text);
}

std::string probedEventCode(const std::vector<std::string>& lines,
                            const std::vector<std::string>& after) {
    std::string code = compiled("event.go()") + "\r\n";
    for (const auto& line : lines)
        code += compiled(line) + "\r\n";
    // The probe comes after the row's lines and before event.end, so its error names the last
    // statement those lines ran; the `after` lines lie outside the event.
    code += compiled(kLastStatementProbe) + "\r\n" + compiled("event.end()") + "\r\n";
    for (const auto& line : after)
        code += compiled(line) + "\r\n";
    return code;
}

std::string ScriptFixture::var(std::string_view name, int index) {
    const int number = engine.variables.find(name);
    if (number < 0) return "<none>";
    const auto& elements = engine.variables[number].elements;
    return static_cast<std::size_t>(index) < elements.size()
               ? elements[static_cast<std::size_t>(index)]
               : "<none>";
}

std::vector<std::string> errorFields(const Engine& engine) {
    return errorRecordFields(engine.errorRecord);
}

} // namespace zov::testing
