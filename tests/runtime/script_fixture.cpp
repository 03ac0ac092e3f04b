#include "script_fixture.h"

#include "../support/error_record.h"
#include "control_bytes.h"
#include "eval_int.h"
#include "load_code.h"
#include "run_loop.h"

namespace zov::testing {
namespace {

ScriptFixture* current = nullptr;

std::optional<std::string> logCommand(Engine& engine) {
    std::string entry = engine.args.text(0);
    for (std::size_t i = 1; i < kArgCount && !engine.args.text(i).empty(); ++i)
        entry.append("|").append(engine.args.text(i));
    current->log.push_back(entry);
    return std::nullopt;
}

// Returns its argument: a statement whose result is a chosen text.
std::optional<std::string> echoCommand(Engine& engine) {
    return engine.args.text(0);
}

// fire(name, immediate, window, append): FireEvent as an event source calls it.
std::optional<std::string> fireCommand(Engine& engine) {
    const std::string name = engine.args.text(0);
    return IntToText(FireEvent(engine, name, engine.args.flag(1), engine.args.integer(2, -1),
                               engine.args.flag(3)));
}

// Returns nothing at all.
std::optional<std::string> nothingCommand(Engine&) {
    return std::nullopt;
}

std::vector<CommandEntry> testCommands() {
    std::vector<CommandEntry> commands(languageCommands().begin(), languageCommands().end());
    commands.push_back({"log", logCommand});
    commands.push_back({"echo", echoCommand});
    commands.push_back({"nothing", nothingCommand});
    commands.push_back({"fire", fireCommand});
    return commands;
}

} // namespace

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
