// Runs arbitrary bytes as the code of an event, and through the arithmetic and condition
// evaluators: nothing may crash, hang or read outside its buffers. Each input runs a bounded
// number of statements.
#include "condition.h"
#include "eval_int.h"
#include "run_loop.h"
#include "script_run.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Far above what the call limit and the other bounds need to be reached.
constexpr std::uint64_t kStatementBudget = 50000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    zov::EvalInt(input, 0);
    zov::evaluateConditionQuietly(input);

    zov::fuzzing::QuietHost host;
    zov::Engine engine(host, zov::languageCommands());
    zov::fuzzing::loadAsEvent(engine, input, kStatementBudget);
    zov::FireEvent(engine, "go", false, -1, false);
    for (int i = 0; i < 4; ++i)
        zov::DrainEventQueue(engine);
    return 0;
}
