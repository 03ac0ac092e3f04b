// Compiled, `&t = &t&piece"-"` is the target `t` and the code
//
//     s 0x8F 0x0E &t 0x0F 0x0E &piece 0x0F - 0x90
//
// The general path substitutes the whole text of t into the line buffer, splits it into the
// argument of `s`, and assigns it back: every piece costs the length of the whole text, and
// building a text piece by piece costs time quadratic in its length. Here the rest of the value
// is appended to t where it stands, so that each piece costs its own length.
//
// Every difference the general path could make is checked first, and any of them sends the line
// the general way: a target or reference that is not a plain name (an element, a dynamic name,
// a sub-expression), a value that holds a structural byte (it would be substituted again or
// split into arguments), a value that may read as arithmetic (`s` computes those), a line that
// would outgrow the line buffer (the general path reports it), a missing variable, the end of
// the statement budget, or an `s` that is not the language's own.
#include "text_append.h"

#include "commands/language_commands.h"
#include "control_bytes.h"
#include "engine.h"
#include "variable_access.h"

#include <string>
#include <utility>

namespace zov {
namespace {

constexpr std::string_view kAppendHead = "s\x8F\x0E&";

bool isStructural(char c) {
    return c == bytes::kSubOpen || c == bytes::kSubClose || c == bytes::kSeparator ||
           c == bytes::kOpen || c == bytes::kClose;
}

bool holdsStructural(std::string_view text) {
    for (const char c : text)
        if (isStructural(c)) return true;
    return false;
}

// A character that keeps a text from reading as arithmetic (see IsNumberExpression).
bool isWordCharacter(char c) {
    return !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '*' && c != '/';
}

bool holdsWordCharacter(std::string_view text) {
    for (const char c : text)
        if (isWordCharacter(c)) return true;
    return false;
}

// A name that reads and assigns element 0 of the variable so named, without any error.
bool isPlainName(std::string_view name) {
    return !name.empty() && name[0] != '_' && name.find_first_of("[]") == std::string_view::npos &&
           !holdsStructural(name);
}

} // namespace

bool appendInPlace(Engine& engine, std::string_view target, std::string_view code) {
    // The shape: the head, the target's own reference, the rest of the value, the closing byte.
    if (!code.starts_with(kAppendHead) || !isPlainName(target)) return false;
    std::string_view rest = code.substr(kAppendHead.size());
    if (!rest.starts_with(target) || rest.size() < target.size() + 2 ||
        rest[target.size()] != bytes::kSubClose || rest.back() != bytes::kClose)
        return false;
    rest = rest.substr(target.size() + 1, rest.size() - target.size() - 2);

    // What Dispatch would refuse or change.
    const auto& budget = engine.run.statementBudget;
    if (engine.run.terminating || (budget && *budget == 0)) return false;
    const CommandEntry* plainValue = engine.dispatcher.find("s");
    if (!plainValue || plainValue->handler != &plainValueCommand) return false;

    const int number = engine.variables.find(target);
    if (number < 0) return false;
    const VariableStore::Variable& variable = std::as_const(engine.variables)[number];
    if (variable.elements.empty()) return false;
    const std::string& text = variable.elements.front();

    // The line buffer grows and shrinks as the references are substituted from left to right;
    // the general path reports a line that outgrows it at any step.
    std::size_t bufferSize = code.size() - (target.size() + 3) + text.size();
    if (bufferSize > kLineBufferSize) return false;
    std::string tail;
    std::string scratch;
    for (std::size_t pos = 0; pos < rest.size();) {
        if (rest[pos] != bytes::kSubOpen) {
            if (isStructural(rest[pos])) return false;
            tail.push_back(rest[pos++]);
            continue;
        }
        const std::size_t close = rest.find(bytes::kSubClose, pos + 1);
        if (close == std::string_view::npos) return false;
        const std::string_view inner = rest.substr(pos + 1, close - pos - 1);
        if (inner.empty() || inner[0] != bytes::kReferenceMark || !isPlainName(inner.substr(1)))
            return false;
        const std::string_view value =
            readVariableView(engine, inner.substr(1), scratch).value_or(std::string_view());
        bufferSize = bufferSize - (inner.size() + 2) + value.size();
        if (bufferSize > kLineBufferSize) return false;
        tail.append(value);
        pos = close + 1;
    }

    // The bytes of the text examined by an earlier append hold no structural byte and at least
    // one word character; only what was written since needs a look.
    const std::string_view unvetted = std::string_view(text).substr(variable.vettedLength);
    if (holdsStructural(unvetted) || holdsStructural(tail)) return false;
    if (variable.vettedLength == 0 && !holdsWordCharacter(unvetted) && !holdsWordCharacter(tail))
        return false;

    // What the general path leaves behind: one statement dispatched, "s" with its argument
    // handed over to the variable as the statement that ran last at this level.
    if (budget) --*engine.run.statementBudget;
    {
        StatementScope scope(engine.statements);
        Statement& statement = scope.statement();
        for (auto& word : statement.words)
            word.clear();
        statement.words[0].push_back('s');
        statement.args.clear();
    }
    engine.subExpression.reset();
    engine.run.retry = false;
    engine.run.abort = false;
    engine.variables.appendToFirst(number, tail);
    return true;
}

} // namespace zov
