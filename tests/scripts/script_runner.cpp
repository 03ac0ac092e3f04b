/*
 * Implements the ScriptTest fixture. The constructor builds the engine on a QuietHost with the
 * language's commands. loadScript reads a file under ZOV_TEST_SCRIPTS, compiles it and loads the
 * code, and fire, var and lastError wrap the engine calls the tests use.
 */
#include "script_runner.h"

#include "../support/error_record.h"
#include "compile_source.h"
#include "dispatcher.h"
#include "load_code.h"
#include "run_loop.h"
#include "script_error.h"
#include "variable_access.h"

#include <fstream>
#include <iterator>

namespace zov::testing {

// The host is declared before the engine, so it is constructed first and exists when the engine
// receives it.
ScriptTest::ScriptTest() : engine(host, languageCommands()) {}

void ScriptTest::loadScript(std::string_view name) {
    const std::string path = std::string(ZOV_TEST_SCRIPTS) + "/" + std::string(name);
    // Binary mode hands the source bytes to the compiler unchanged.
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << path;
    const std::string source{std::istreambuf_iterator<char>(file),
                             std::istreambuf_iterator<char>()};
    const CompiledSource compiled = compileSource(source);
    // The streamed message is only evaluated when the assertion fails, so error is dereferenced
    // only when it is set. The failed assertion returns from loadScript before any code is loaded.
    ASSERT_FALSE(compiled.error) << path << ":" << compiled.error->lineNumber << ": "
                                 << compiled.error->message;
    loadCodeText(engine, compiled.code);
}

void ScriptTest::fire(std::string_view event) {
    FireEvent(engine, event, false, -1, false);
}

std::string ScriptTest::var(std::string_view name) {
    return ReadVariable(engine, name).value_or("<none>");
}

std::string ScriptTest::lastError() const {
    return errorRecordMessage(engine.errorRecord);
}

} // namespace zov::testing
