// The engine's process-wide state: the code, the registries, the queue, the variables and the
// run state. One object per engine; a test builds a fresh one.
#pragma once

#include "area_state.h"
#include "control_flow.h"
#include "dispatcher.h"
#include "event_queue.h"
#include "host.h"
#include "line_store.h"
#include "registries.h"
#include "statement_stack.h"
#include "variable_store.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace zov {

// The largest a line may grow to while its sub-expressions are substituted.
inline constexpr std::size_t kLineBufferSize = 2512000;

struct SubExpressionPosition {
    std::size_t open;  // the 0x0E
    std::size_t close; // the 0x0F
};

// One active script function call.
struct CallFrame {
    int returnLine;
    std::string name;
    std::string savedLine;
    std::optional<SubExpressionPosition> subExpression; // none for a whole-statement call
    LoopDepth loops;                                    // the loops open at the call
};

struct RunState {
    int currentLine = -1;
    std::string currentEvent;
    int currentWindow = -1;
    bool retry = false;       // evaluate the line buffer again for the current line
    bool abort = false;       // abandon the rest of the line being evaluated
    bool stop = false;        // shutdown started by the script; stays set
    bool terminating = false; // no event fires and no statement runs any more
    // Set from a signal handler: the running event stops at its current line, so that even a
    // busy script lets the engine end.
    std::atomic<bool> interrupted{false};
    bool handlingException = false; // the "exception" event runs
    int exitStatus = 0;             // the process's exit status; not 0 after an unhandled exception
    // How many more statements may be dispatched before the engine stops as at shutdown; none
    // for no limit. Scripts cannot set it: the fuzzing harness does, so that an input whose
    // run is only long (recursion that comes back to the call limit again and again) ends.
    std::optional<std::uint64_t> statementBudget;
    // Every line runs the general way, without the fast paths: the differential fuzzer runs a
    // script both ways and compares. Scripts cannot set it.
    bool plainTextPath = false;
};

class Engine {
public:
    Engine(Host& host, std::span<const CommandEntry> commands);

    Host& host;
    Dispatcher dispatcher;

    LineStore lines;
    EventRegistry events;
    FunctionRegistry functions;
    EventQueue queue;
    VariableStore variables;

    StatementStack statements;
    std::string lineBuffer;
    // Changes whenever the line buffer receives a new line, so that an evaluation interrupted
    // by a nested event can tell its text is gone.
    std::uint64_t lineBufferGeneration = 0;
    std::optional<SubExpressionPosition> subExpression; // of the call being dispatched

    RunState run;
    LoopStacks loops;
    std::vector<CallFrame> calls;
    std::size_t savedLineBytes = 0; // the saved lines of all calls together
    std::string errorRecord;
    // The state of each command area, made on first use (stateOf).
    AreaStates states;

    // When the engine was made: the clocks of the time command count from here.
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();

    // The generator behind num.random, seeded once per engine from the system's entropy source.
    std::mt19937 random{std::random_device{}()};

    // The name of the innermost running function, empty when none runs.
    std::string_view currentFunctionName() const;
    // Puts `text` into the line buffer as a new line.
    void setLineBuffer(std::string_view text);
};

// The state of a command area in this engine, made on first use.
template <class State> State& stateOf(Engine& engine) {
    return engine.states.get<State>(engine);
}

} // namespace zov
