// What the interpreter benchmarks share: a source script compiled by the real compiler and
// loaded into an engine, and one of its events timed inside the process.
#pragma once

#include "compile_source.h"
#include "engine.h"
#include "load_code.h"
#include "run_loop.h"
#include "variable_access.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace zov::bench {

// Loads the script at `path` into `engine`; false, with the compiler's error printed, when it
// does not compile.
inline bool loadWorkload(Engine& engine, const char* path) {
    std::ifstream file(path, std::ios::binary);
    const std::string source{std::istreambuf_iterator<char>(file),
                             std::istreambuf_iterator<char>()};
    const CompiledSource compiled = compileSource(source);
    if (compiled.error) {
        std::fprintf(stderr, "%s:%zu: error: %s\n", path, compiled.error->lineNumber,
                     compiled.error->message.c_str());
        return false;
    }
    loadCodeText(engine, compiled.code);
    return true;
}

// Fires `event` and prints how long it ran, in milliseconds, and the value of `variable` when
// one is named.
inline void timeEvent(Engine& engine, const char* event, const char* variable) {
    const auto start = std::chrono::steady_clock::now();
    FireEvent(engine, event, false, -1, false);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    std::printf("%.1f", std::chrono::duration<double, std::milli>(elapsed).count());
    if (variable) std::printf(" %s", ReadVariable(engine, variable).value_or("<none>").c_str());
    std::printf("\n");
}

} // namespace zov::bench
