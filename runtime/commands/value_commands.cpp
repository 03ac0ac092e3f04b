// s(value)                the plain value: arithmetic text computed, anything else as it is
// ?(condition, a, b)      the choice: a when the condition holds, else b; with neither a nor b,
//                         the truth value itself
#include "../engine.h"
#include "../eval_int.h"
#include "language_commands.h"

namespace zov {

CommandResult plainValueCommand(Engine&, Statement& statement) {
    if (const auto value = arithmeticValue(statement.args.text(0))) return IntToText(*value);
    // The argument is not needed after this statement: hand its storage over.
    return statement.args.take(0);
}

CommandResult choiceCommand(Engine&, Statement& statement) {
    const Args& args = statement.args;
    if (args.text(1).empty() && args.text(2).empty()) return args.text(0);
    return args.flag(0) ? args.text(1) : args.text(2);
}

} // namespace zov
