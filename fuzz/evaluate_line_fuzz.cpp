// Runs arbitrary bytes as the code of an event, and through the arithmetic and condition
// evaluators: nothing may crash, hang or read outside its buffers. Each input runs a bounded
// number of statements.
#include "condition.h"
#include "dispatcher.h"
#include "engine.h"
#include "eval_int.h"
#include "load_code.h"
#include "run_loop.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Statements one input may run. A loop that never ends, or a function whose body calls itself
// twice (about 2^depth calls below the call limit), is no fault but would stall the fuzzer; the
// limit is far above what the call limit and the other bounds need to be reached.
constexpr std::uint64_t kStatementBudget = 50000;

class QuietHost : public zov::Host {
public:
    std::uint32_t tickCount() override { return ++ticks_; }
    int showMessage(const std::string&) override { return 1; }

private:
    std::uint32_t ticks_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    zov::EvalInt(input, 0);
    zov::evaluateConditionQuietly(input);

    QuietHost host;
    zov::Engine engine(host, zov::languageCommands());
    engine.run.statementBudget = kStatementBudget;
    std::string code = "event\x8Ego\x8F\x90\n";
    code.append(input).append("\nevent\x8E"
                              "end\x8F\x90\n");
    zov::loadCodeText(engine, code);
    zov::FireEvent(engine, "go", false, -1, false);
    for (int i = 0; i < 4; ++i)
        zov::DrainEventQueue(engine);
    return 0;
}
