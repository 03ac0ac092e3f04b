/*
 * Resolves name expressions to variables in the store and reads or writes them. Both directions
 * split a trailing index off the name, evaluate it with EvalInt and pass the rest to findVariable,
 * which follows any leading "_" marks through the values of naming variables. Reads return a view
 * of one element, or of all elements joined into `scratch` for "name[]". Writes go through one
 * template, so a string passed as an rvalue is moved into its element. Errors are reported through
 * ReportScriptError and signalled by nullopt or -1.
 */
#include "variable_access.h"

#include "engine.h"
#include "eval_int.h"
#include "messages.h"
#include "script_error.h"

#include <type_traits>
#include <utility>

namespace zov {
namespace {

// The index that stands for an empty "[]", the whole array.
constexpr int kWholeArray = -2;

// Searching from position 1 keeps a name that starts with '[' whole; names shorter than two bytes
// are never indexed.
std::size_t findBracket(std::string_view name) {
    return name.size() < 2 ? std::string_view::npos : name.find('[', 1);
}

// Finds the variable a name expression (without index) designates. Leading "_" marks each
// replace the name by the plain value of the variable so named, innermost first ("__a" reads
// a, then the variable a names). Iterative, so a long run of marks cannot exhaust the stack.
// Returns -1 when there is no such variable (or a naming variable is missing, reported).
int findVariable(Engine& engine, std::string_view name, bool create) {
    std::size_t marks = 0;
    while (marks < name.size() && name[marks] == '_')
        ++marks;
    if (marks == 0)
        return create ? engine.variables.findOrCreate(name) : engine.variables.find(name);
    // Example: for "__a", where a holds "b" and b holds "c", the first level reads a and gives
    // "b", the second reads b and gives "c", so c is found or created.
    std::string resolved(name.substr(marks));
    for (std::size_t level = 0; level < marks; ++level) {
        const int number = engine.variables.find(resolved);
        if (number < 0) {
            ReportScriptError(engine, messages::kInvalidDynamicName);
            return -1;
        }
        // Const access, so reading a naming variable does not reset its vettedLength as the
        // mutable operator[] would.
        const auto& elements = std::as_const(engine.variables)[number].elements;
        resolved = elements.empty() ? std::string() : elements[0];
    }
    return create ? engine.variables.findOrCreate(resolved) : engine.variables.find(resolved);
}

} // namespace

std::optional<std::string> ReadVariable(Engine& engine, std::string_view name) {
    std::string scratch;
    const auto view = readVariableView(engine, name, scratch);
    if (!view) return std::nullopt;
    return std::string(*view);
}

std::optional<std::string_view> readVariableView(Engine& engine, std::string_view name,
                                                 std::string& scratch) {
    int index = 0;
    // Only a name ending in ']' is split; "a[1]x" is looked up whole.
    if (!name.empty() && name.back() == ']') {
        if (const std::size_t bracket = findBracket(name); bracket != std::string_view::npos) {
            const std::string_view inside = name.substr(bracket + 1, name.size() - bracket - 2);
            if (inside.empty()) {
                index = kWholeArray;
            } else {
                // The fallback -100 marks an index that did not evaluate.
                index = EvalInt(inside, -100);
                if (index == -100) {
                    ReportScriptError(engine, messages::kInvalidIndex);
                    return std::nullopt;
                }
            }
            name = name.substr(0, bracket);
        }
    }
    const int number = findVariable(engine, name, false);
    if (number < 0) return std::nullopt;

    const auto& elements = std::as_const(engine.variables)[number].elements;
    if (index == kWholeArray) {
        // An empty array reads as nothing, while an element past the end reads as the empty text.
        if (elements.empty()) return std::nullopt;
        scratch = VariableStore::joinArray(elements, "^^");
        return std::string_view(scratch);
    }
    // A negative index reads as nothing, with no error reported.
    if (index < 0) return std::nullopt;
    if (static_cast<std::size_t>(index) >= elements.size()) return std::string_view();
    return std::string_view(elements[static_cast<std::size_t>(index)]);
}

namespace {

template <typename Value> int assign(Engine& engine, std::string_view name, Value&& value) {
    int index = 0;
    // Unlike reading, this splits at any '[' after the first byte, whether or not the name ends in
    // ']'.
    if (const std::size_t bracket = findBracket(name); bracket != std::string_view::npos) {
        if (bracket + 1 < name.size() && name[bracket + 1] == ']') {
            index = kWholeArray;
        } else {
            // The last byte is dropped as the closing bracket whatever it is: "a[3]" gives "3".
            const std::string_view inside =
                name.substr(bracket + 1, name.size() - bracket - 1 - (name.size() > bracket + 1));
            index = EvalInt(inside, -1);
            // Checked before findVariable, so a bad index creates no variable.
            if (index < 0 || index > kMaxVariableIndex) {
                ReportScriptError(engine, messages::kInvalidIndex);
                return -1;
            }
        }
        name = name.substr(0, bracket);
    }
    const int number = findVariable(engine, name, true);
    if (number < 0) return -1;
    // The whole-array form splits `value` at "^^"; decay_t lets a std::string rvalue take the
    // moving path.
    if (index == kWholeArray)
        engine.variables.setArray(number, value);
    else if constexpr (std::is_same_v<std::decay_t<Value>, std::string>)
        engine.variables.setElementTaking(number, index, std::move(value));
    else
        engine.variables.setElement(number, index, value);
    return number;
}

} // namespace

int AssignVariable(Engine& engine, std::string_view name, std::string_view value) {
    return assign(engine, name, value);
}

int assignVariableTaking(Engine& engine, std::string_view name, std::string&& value) {
    return assign(engine, name, std::move(value));
}

} // namespace zov
