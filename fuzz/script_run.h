// What the fuzz harnesses that run bytes as script code share: a host that answers at once, and
// an engine loaded with the bytes as the body of one event, with a bounded number of statements.
#pragma once

#include "dispatcher.h"
#include "engine.h"
#include "load_code.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zov::fuzzing {

class QuietHost : public Host {
public:
    std::uint32_t tickCount() override { return ++ticks_; }
    int showMessage(const std::string&) override { return 1; }

private:
    std::uint32_t ticks_ = 0;
};

// Loads `input` as the lines of the event "go". A loop that never ends, or a function whose
// body calls itself twice (about 2^depth calls below the call limit), is no fault but would
// stall the fuzzer: the engine stops after `budget` statements.
inline void loadAsEvent(Engine& engine, std::string_view input, std::uint64_t budget) {
    engine.run.statementBudget = budget;
    std::string code = "event\x8Ego\x8F\x90\n";
    code.append(input).append("\nevent\x8E"
                              "end\x8F\x90\n");
    loadCodeText(engine, code);
}

} // namespace zov::fuzzing
