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

#include "byte_classes.h"
#include "commands/language_commands.h"
#include "control_bytes.h"
#include "engine.h"
#include "variable_access.h"

#include <optional>
#include <string>
#include <utility>

namespace zov {
namespace {

constexpr std::string_view kAppendHead = "s\x8F\x0E&";

// What the shape check learns about the rest of the value.
struct AppendShape {
    std::string_view rest; // between the target's reference and the closing byte
    bool literalWordCharacter = false;
    std::size_t references = 0;
};

// The shape: the head, the target's own reference, then plain text and references to plain
// names, then the closing byte. Nothing but digits and operators after the reference is
// arithmetic such as `&i = &i + 1`, far more common than appending digits to a text, and is
// left to the general way.
std::optional<AppendShape> appendShapeOf(std::string_view target, std::string_view code) {
    if (!code.starts_with(kAppendHead) || !isPlainName(target)) return std::nullopt;
    std::string_view rest = code.substr(kAppendHead.size());
    if (!rest.starts_with(target) || rest.size() < target.size() + 2 ||
        rest[target.size()] != bytes::kSubClose || rest.back() != bytes::kClose)
        return std::nullopt;
    AppendShape shape;
    shape.rest = rest.substr(target.size() + 1, rest.size() - target.size() - 2);
    for (std::size_t pos = 0; pos < shape.rest.size(); ++pos) {
        const char c = shape.rest[pos];
        if (c == bytes::kSubOpen) {
            const std::size_t close = shape.rest.find(bytes::kSubClose, pos + 1);
            if (close == std::string_view::npos) return std::nullopt;
            const std::string_view inner = shape.rest.substr(pos + 1, close - pos - 1);
            if (inner.empty() || inner[0] != bytes::kReferenceMark || !isPlainName(inner.substr(1)))
                return std::nullopt;
            ++shape.references;
            pos = close;
        } else if (classOf(c) & kStructural) {
            return std::nullopt;
        } else if (classOf(c) & kWord) {
            shape.literalWordCharacter = true;
        }
    }
    if (shape.references == 0 && !shape.literalWordCharacter) return std::nullopt;
    return shape;
}

} // namespace

bool mayAppendInPlace(std::string_view target, std::string_view code) {
    return appendShapeOf(target, code).has_value();
}

bool appendInPlace(Engine& engine, std::string_view target, std::string_view code) {
    const auto shape = appendShapeOf(target, code);
    if (!shape) return false;
    const std::string_view rest = shape->rest;
    const bool literalWordCharacter = shape->literalWordCharacter;

    const auto& budget = engine.run.statementBudget;
    if (engine.run.terminating || (budget && *budget == 0)) return false;

    const int number = engine.variables.find(target);
    if (number < 0) return false;
    const VariableStore::Variable& variable = std::as_const(engine.variables)[number];
    if (variable.elements.empty()) return false;
    const std::string& text = variable.elements.front();

    // The bytes of the text examined by an earlier append hold no structural byte and at least
    // one word character; only what was written since needs a look.
    const unsigned char unvetted = classesOf(std::string_view(text).substr(variable.vettedLength));
    if (unvetted & kStructural) return false;
    bool wordCharacter = variable.vettedLength > 0 || literalWordCharacter || (unvetted & kWord);

    // The line buffer grows and shrinks as the references are substituted from left to right;
    // the general path reports a line that outgrows it at any step.
    std::size_t bufferSize = code.size() - (target.size() + 3) + text.size();
    if (bufferSize > kLineBufferSize) return false;
    std::string tail;
    std::string scratch;
    for (std::size_t pos = 0; pos < rest.size(); ++pos) {
        if (rest[pos] != bytes::kSubOpen) {
            tail.push_back(rest[pos]);
            continue;
        }
        const std::size_t close = rest.find(bytes::kSubClose, pos + 1);
        const std::string_view name = rest.substr(pos + 2, close - pos - 2);
        const std::string_view value =
            readVariableView(engine, name, scratch).value_or(std::string_view());
        bufferSize = bufferSize - (name.size() + 3) + value.size();
        if (bufferSize > kLineBufferSize) return false;
        const unsigned char classes = classesOf(value);
        if (classes & kStructural) return false;
        wordCharacter = wordCharacter || (classes & kWord);
        tail.append(value);
        pos = close;
    }
    if (!wordCharacter) return false;

    // Dispatch would find the language's own `s`, unless a host's table put another first.
    const CommandEntry* plainValue = engine.dispatcher.find("s");
    if (!plainValue || plainValue->handler != &plainValueCommand) return false;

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
