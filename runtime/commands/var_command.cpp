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

using Result = std::optional<std::string>;

VariableStore::Variable* named(Engine& engine, std::size_t arg = 0) {
    const int number = engine.variables.find(engine.args.text(arg));
    return number < 0 ? nullptr : &engine.variables[number];
}

VariableStore::Variable& namedOrCreated(Engine& engine) {
    return engine.variables[engine.variables.findOrCreate(engine.args.text(0))];
}

Result arrayCount(Engine& engine) {
    const auto* variable = named(engine);
    return IntToText(variable ? static_cast<int>(variable->elements.size()) : 0);
}

Result arrayCountEx(Engine& engine) {
    const auto* variable = named(engine);
    if (!variable || variable->elements.empty() || variable->elements[0].empty()) return "0";
    return IntToText(static_cast<int>(variable->elements.size()));
}

Result arrayGetString(Engine& engine) {
    const std::string separator = engine.args.text(1);
    std::string joined = VariableStore::joinArray(namedOrCreated(engine).elements, separator);
    if (joined.size() > kMaxJoinedLength) joined.resize(kMaxJoinedLength);
    return joined;
}

Result arrayClear(Engine& engine) {
    auto* variable = named(engine);
    if (!variable) return std::nullopt;
    auto& elements = variable->elements;
    const int from = std::max(engine.args.integer(1, 0), 0);
    if (from == 0)
        elements.assign(1, std::string());
    else if (elements.size() > static_cast<std::size_t>(from))
        elements.resize(static_cast<std::size_t>(from));
    return std::nullopt;
}

Result arrayRemove(Engine& engine) {
    auto& elements = namedOrCreated(engine).elements;
    const int index = engine.args.integer(1, 0);
    if (index < 0 || static_cast<std::size_t>(index) >= elements.size()) return std::nullopt;
    elements.erase(elements.begin() + index);
    if (elements.empty()) elements.emplace_back();
    return std::nullopt;
}

Result arrayInsert(Engine& engine) {
    const std::string value = engine.args.text(2);
    const int number = engine.variables.findOrCreate(engine.args.text(0));
    const int index = engine.args.integer(1, 0);
    if (index < 0) return std::nullopt;
    auto& elements = engine.variables[number].elements;
    if (static_cast<std::size_t>(index) < elements.size()) {
        elements.insert(elements.begin() + index, value);
    } else if (!engine.variables.setElement(number, index, value)) {
        ReportScriptError(engine, messages::kInvalidIndex);
    }
    return std::nullopt;
}

Result arraySort(Engine& engine) {
    if (auto* variable = named(engine))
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

Result array(Engine& engine) {
    return dispatchSubCommand(engine, kArrayCommands, 2);
}

// Adds `direction` times the step to the variable, stopping at or wrapping from the limit.
Result step(Engine& engine, int direction) {
    const std::string name = engine.args.text(0);
    int number = engine.variables.find(name);
    if (number < 0 && (number = AssignVariable(engine, name, "0")) < 0) return std::nullopt;
    const auto stepBy =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(engine.args.integer(1, 1)) *
                                  static_cast<std::uint32_t>(direction));
    const int current = EvalInt(engine.variables[number].elements.empty()
                                    ? std::string_view()
                                    : std::string_view(engine.variables[number].elements[0]),
                                0);
    int next = static_cast<std::int32_t>(static_cast<std::uint32_t>(current) +
                                         static_cast<std::uint32_t>(stepBy));
    if (!engine.args.text(2).empty()) {
        const int limit = engine.args.integer(2, 0);
        if (stepBy > 0 ? next >= limit : next <= limit) next = engine.args.integer(3, limit);
    }
    std::string text = IntToText(next);
    AssignVariable(engine, name, text);
    return text;
}

Result increment(Engine& engine) {
    return step(engine, 1);
}
Result decrement(Engine& engine) {
    return step(engine, -1);
}

Result freeVariable(Engine& engine) {
    if (const int number = engine.variables.find(engine.args.text(0)); number >= 0)
        engine.variables.remove(number);
    return std::nullopt;
}

Result exists(Engine& engine) {
    return BoolToText(engine.variables.find(engine.args.text(0)) >= 0);
}

Result count(Engine& engine) {
    return IntToText(engine.variables.count());
}

Result getElement(Engine& engine) {
    const int number = engine.args.integer(0, -1);
    const int index = engine.args.integer(1, 0);
    if (!engine.variables.valid(number) || index < 0) return std::nullopt;
    const auto& elements = engine.variables[number].elements;
    if (static_cast<std::size_t>(index) >= elements.size()) return std::nullopt;
    return elements[static_cast<std::size_t>(index)];
}

Result setElement(Engine& engine) {
    const int number = engine.args.integer(0, -1);
    const int index = engine.args.integer(1, 0);
    if (engine.variables.valid(number) && index >= 0 &&
        !engine.variables.setElement(number, index, engine.args.text(2)))
        ReportScriptError(engine, messages::kInvalidIndex);
    return std::nullopt;
}

Result getName(Engine& engine) {
    const int number = engine.args.integer(0, -1);
    if (!engine.variables.valid(number)) return std::nullopt;
    return engine.variables[number].name;
}

Result getIndex(Engine& engine) {
    const int number = engine.variables.find(engine.args.text(0));
    if (number < 0) return std::nullopt;
    return IntToText(number);
}

constexpr CommandEntry kVarCommands[] = {
    {"array", array},     {"inc", increment},     {"dec", decrement},  {"free", freeVariable},
    {"exists", exists},   {"count", count},       {"get", getElement}, {"set", setElement},
    {"getname", getName}, {"getindex", getIndex},
};

} // namespace

std::optional<std::string> varCommand(Engine& engine) {
    return dispatchSubCommand(engine, kVarCommands);
}

} // namespace zov
