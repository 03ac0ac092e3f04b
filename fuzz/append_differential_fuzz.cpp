// Runs arbitrary bytes as the code of an event twice, once with the fast paths of the run loop
// (appending to a text in place, lines run from their prepared pieces) and once with every line
// run the general way, and stops when the two disagree on any variable, any error reported (with
// the statement and line it names), any message, the error record or the queued events. The
// event runs twice: a line is prepared the second time it runs.
#include "run_loop.h"
#include "script_run.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr std::uint64_t kStatementBudget = 20000;

// Writes down every error report and message, in order.
class RecordingHost : public zov::fuzzing::QuietHost {
public:
    std::string seen;
    int showMessage(const std::string& text) override {
        seen.append(text).push_back('\5');
        return 1;
    }
    void scriptErrorReported(const std::string (&fields)[5]) override {
        for (const auto& field : fields)
            seen.append(field).push_back('\6');
    }
};

// Everything a script can see after the run: each variable with its elements, in order, the
// error record and the events still queued.
std::string outcome(std::string_view input, bool plain) {
    RecordingHost host;
    zov::Engine engine(host, zov::languageCommands());
    engine.run.plainTextPath = plain;
    zov::fuzzing::loadAsEvent(engine, input, kStatementBudget);
    zov::FireEvent(engine, "go", false, -1, false);
    zov::FireEvent(engine, "go", false, -1, false);
    std::string seen = std::move(host.seen);
    for (int number = 0; number < engine.variables.count(); ++number) {
        const auto& variable = std::as_const(engine.variables)[number];
        seen.append(variable.name).push_back('\0');
        for (const auto& element : variable.elements)
            seen.append(element).push_back('\1');
        seen.push_back('\2');
    }
    seen.append(engine.errorRecord).push_back('\3');
    for (std::size_t i = 0; i < engine.queue.size(); ++i)
        seen.append(engine.queue[i].name).push_back('\4');
    return seen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (outcome(input, false) != outcome(input, true)) {
        std::fprintf(stderr, "the fast path and the general path disagree\n");
        std::abort();
    }
    return 0;
}
