// function.NAME(parameters) ... return(value) ... function.end
// A declaration line reached by running into it is an error; function.end returns empty text.
#include "../engine.h"
#include "../eval_int.h"
#include "../function_call.h"
#include "../messages.h"
#include "../script_error.h"
#include "language_commands.h"

namespace zov {

CommandResult functionCommand(Engine& engine, Statement& statement) {
    if (statement.words[1] == "end")
        returnFromFunction(engine, "");
    else
        ReportScriptError(engine, messages::kIncompleteCommand);
    return std::nullopt;
}

CommandResult returnCommand(Engine& engine, Statement& statement) {
    returnFromFunction(engine, plainValue(statement.args.text(0)));
    return std::nullopt;
}

} // namespace zov
