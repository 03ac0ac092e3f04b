// var.inc(name, step, limit, wrap)   var.dec(...)        var.free(name)     var.exists(name)
// var.count()                        var.get(number, index)                 var.set(number, index,
// value) var.getname(number)                var.getindex(name) var.array.count(name) .countex(name)
// .getstring(name, separator)  .clear(name, from) var.array.remove(name, index)  .insert(name,
// index, value)  .sort(name)
#include "../dispatcher.h"
#include "../engine.h"
#include "../eval_int.h"
#include "../messages.h"
#include "../script_error.h"
#include "../text_compare.h"
#include "../variable_access.h"
#include "language_commands.h"

#include <algorithm>
#include <cstdint>

namespace zov {
namespace {

constexpr std::size_t kMaxJoinedLength = 256999;

// Looks up the variable named by argument `arg` without creating it; null when there is none.
VariableStore::Variable* named(Engine& engine, Statement& statement, std::size_t arg = 0) {
    const int number = engine.variables.find(statement.args.text(arg));
    return number < 0 ? nullptr : &engine.variables[number];
}

// Creates the variable when it is missing, so getstring and remove leave a new variable behind for
// an unknown name.
VariableStore::Variable& namedOrCreated(Engine& engine, Statement& statement) {
    return engine.variables[engine.variables.findOrCreate(statement.args.text(0))];
}

// A missing variable counts 0, but one holding a single empty element counts 1.
CommandResult arrayCount(Engine& engine, Statement& statement) {
    const auto* variable = named(engine, statement);
    return IntToText(variable ? static_cast<int>(variable->elements.size()) : 0);
}

// Counts 0 whenever the first element is empty, even if later elements exist: {"", "b"} gives 0.
CommandResult arrayCountEx(Engine& engine, Statement& statement) {
    const auto* variable = named(engine, statement);
    if (!variable || variable->elements.empty() || variable->elements[0].empty()) return "0";
    return IntToText(static_cast<int>(variable->elements.size()));
}

// The joined text is cut to kMaxJoinedLength bytes, which can end it in the middle of an element
// or a separator.
CommandResult arrayGetString(Engine& engine, Statement& statement) {
    const std::string separator = statement.args.text(1);
    std::string joined =
        VariableStore::joinArray(namedOrCreated(engine, statement).elements, separator);
    if (joined.size() > kMaxJoinedLength) joined.resize(kMaxJoinedLength);
    return joined;
}

// Does not create a missing variable. A from of 0 or below leaves one empty element; otherwise
// only the first `from` elements stay, so 5 elements with from 2 keep 2, and a from at or past the
// size changes nothing.
CommandResult arrayClear(Engine& engine, Statement& statement) {
    auto* variable = named(engine, statement);
    if (!variable) return std::nullopt;
    auto& elements = variable->elements;
    const int from = std::max(statement.args.integer(1, 0), 0);
    if (from == 0)
        elements.assign(1, std::string());
    else if (elements.size() > static_cast<std::size_t>(from))
        elements.resize(static_cast<std::size_t>(from));
    return std::nullopt;
}

// An index outside the array is ignored; removing the only element leaves one empty element, so
// the array never ends up empty here.
CommandResult arrayRemove(Engine& engine, Statement& statement) {
    auto& elements = namedOrCreated(engine, statement).elements;
    const int index = statement.args.integer(1, 0);
    if (index < 0 || static_cast<std::size_t>(index) >= elements.size()) return std::nullopt;
    elements.erase(elements.begin() + index);
    if (elements.empty()) elements.emplace_back();
    return std::nullopt;
}

// The variable is created before the index is checked, so a negative index still leaves a new
// variable. Inside the array the value is inserted and later elements move up; at or past the end,
// setElement places it and its failure is reported as an invalid index.
CommandResult arrayInsert(Engine& engine, Statement& statement) {
    const std::string value = statement.args.text(2);
    const int number = engine.variables.findOrCreate(statement.args.text(0));
    const int index = statement.args.integer(1, 0);
    if (index < 0) return std::nullopt;
    auto& elements = engine.variables[number].elements;
    if (static_cast<std::size_t>(index) < elements.size()) {
        elements.insert(elements.begin() + index, value);
    } else if (!engine.variables.setElement(number, index, value)) {
        ReportScriptError(engine, messages::kInvalidIndex);
    }
    return std::nullopt;
}

// The stable sort keeps elements that differ only in case in their existing order; a missing
// variable is not created.
CommandResult arraySort(Engine& engine, Statement& statement) {
    if (auto* variable = named(engine, statement))
        std::stable_sort(variable->elements.begin(), variable->elements.end(),
                         [](const std::string& a, const std::string& b) {
                             return compareIgnoringCase(a, b) < 0;
                         });
    return std::nullopt;
}

constexpr CommandEntry kArrayCommands[] = {
    {"count", arrayCount}, {"countex", arrayCountEx}, {"getstring", arrayGetString},
    {"clear", arrayClear}, {"remove", arrayRemove},   {"insert", arrayInsert},
    {"sort", arraySort},
};

// Adds `direction` times the step to the variable, stopping at or wrapping from the limit.
CommandResult step(Engine& engine, Statement& statement, int direction) {
    // A missing variable is first created with "0", and a negative number from that assignment
    // ends the command with no result.
    const std::string name = statement.args.text(0);
    int number = engine.variables.find(name);
    if (number < 0 && (number = AssignVariable(engine, name, "0")) < 0) return std::nullopt;
    // Multiplying in unsigned 32 bits wraps instead of overflowing: a step of -2147483648 with
    // direction -1 stays -2147483648, and a step of 5 with direction -1 gives -5.
    const auto stepBy =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(statement.args.integer(1, 1)) *
                                  static_cast<std::uint32_t>(direction));
    // The current value is the first element read as an integer, 0 when the array has no elements.
    const int current = EvalInt(engine.variables[number].elements.empty()
                                    ? std::string_view()
                                    : std::string_view(engine.variables[number].elements[0]),
                                0);
    // The sum wraps in 32 bits: 2147483647 plus 1 gives -2147483648.
    int next = static_cast<std::int32_t>(static_cast<std::uint32_t>(current) +
                                         static_cast<std::uint32_t>(stepBy));
    // The limit applies only when its argument text is not empty.
    if (!statement.args.text(2).empty()) {
        const int limit = statement.args.integer(2, 0);
        // A positive step triggers at or above the limit, a zero or negative one at or below it;
        // the result then becomes the wrap argument, or the limit itself when that is absent. With
        // step 1, limit 10 and wrap 0, a value of 9 becomes 0.
        if (stepBy > 0 ? next >= limit : next <= limit) next = statement.args.integer(3, limit);
    }
    // The new value is stored through AssignVariable and the same text is returned.
    std::string text = IntToText(next);
    AssignVariable(engine, name, text);
    return text;
}

CommandResult increment(Engine& engine, Statement& statement) {
    return step(engine, statement, 1);
}
CommandResult decrement(Engine& engine, Statement& statement) {
    return step(engine, statement, -1);
}

// After removal the numbers of later variables move down, so the for loops are told to keep
// pointing at their own variables.
CommandResult freeVariable(Engine& engine, Statement& statement) {
    if (const int number = engine.variables.find(statement.args.text(0)); number >= 0) {
        engine.variables.remove(number);
        engine.loops.variableRemoved(number);
    }
    return std::nullopt;
}

CommandResult exists(Engine& engine, Statement& statement) {
    return BoolToText(engine.variables.find(statement.args.text(0)) >= 0);
}

CommandResult count(Engine& engine, Statement&) {
    return IntToText(engine.variables.count());
}

// Takes a variable number, as given by getindex, not a name; a bad number or an index outside the
// array gives no result.
CommandResult getElement(Engine& engine, Statement& statement) {
    const int number = statement.args.integer(0, -1);
    const int index = statement.args.integer(1, 0);
    if (!engine.variables.valid(number) || index < 0) return std::nullopt;
    const auto& elements = engine.variables[number].elements;
    if (static_cast<std::size_t>(index) >= elements.size()) return std::nullopt;
    return elements[static_cast<std::size_t>(index)];
}

// A bad number or negative index is ignored silently; only a failing setElement is reported.
CommandResult setElement(Engine& engine, Statement& statement) {
    const int number = statement.args.integer(0, -1);
    const int index = statement.args.integer(1, 0);
    if (engine.variables.valid(number) && index >= 0 &&
        !engine.variables.setElement(number, index, statement.args.text(2)))
        ReportScriptError(engine, messages::kInvalidIndex);
    return std::nullopt;
}

CommandResult getName(Engine& engine, Statement& statement) {
    const int number = statement.args.integer(0, -1);
    if (!engine.variables.valid(number)) return std::nullopt;
    return engine.variables[number].name;
}

CommandResult getIndex(Engine& engine, Statement& statement) {
    const int number = engine.variables.find(statement.args.text(0));
    if (number < 0) return std::nullopt;
    return IntToText(number);
}

// The array entry has no handler of its own and carries the nested table of array sub-commands
// instead.
constexpr CommandEntry kVarCommands[] = {
    {"array", nullptr, kArrayCommands},
    {"inc", increment},
    {"dec", decrement},
    {"free", freeVariable},
    {"exists", exists},
    {"count", count},
    {"get", getElement},
    {"set", setElement},
    {"getname", getName},
    {"getindex", getIndex},
};

} // namespace

CommandResult varCommand(Engine& engine, Statement& statement) {
    return dispatchSubCommand(engine, statement, kVarCommands);
}

} // namespace zov
