// s(value)                the plain value: arithmetic text computed, anything else as it is
// ?(condition, a, b)      the choice: a when the condition holds, else b; with neither a nor b,
//                         the truth value itself
#include "../engine.h"
#include "../eval_int.h"
#include "language_commands.h"

namespace zov {

std::optional<std::string> plainValueCommand(Engine& engine) {
    if (IsNumberExpression(engine.args.text(0))) return IntToText(EvalInt(engine.args.text(0), 0));
    // The argument is not needed after this statement: hand its storage over.
    return engine.args.take(0);
}

std::optional<std::string> choiceCommand(Engine& engine) {
    const Args& args = engine.args;
    if (args.text(1).empty() && args.text(2).empty()) return args.text(0);
    return args.flag(0) ? args.text(1) : args.text(2);
}

} // namespace zov
