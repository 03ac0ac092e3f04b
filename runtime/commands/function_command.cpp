// function.NAME(parameters) ... return(value) ... function.end
// A declaration line reached by running into it is an error; function.end returns empty text.
#include "../engine.h"
#include "../eval_int.h"
#include "../function_call.h"
#include "../messages.h"
#include "../script_error.h"
#include "language_commands.h"

namespace zov {

std::optional<std::string> functionCommand(Engine& engine) {
    if (engine.headWords[1] == "end")
        returnFromFunction(engine, "");
    else
        ReportScriptError(engine, messages::kIncompleteCommand);
    return std::nullopt;
}

std::optional<std::string> returnCommand(Engine& engine) {
    returnFromFunction(engine, plainValue(engine.args.text(0)));
    return std::nullopt;
}

} // namespace zov
