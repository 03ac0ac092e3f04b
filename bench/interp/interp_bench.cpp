// Runs one event of a source script through the real compiler and run loop and prints how
// long the event took, in milliseconds, and the value of a variable named on the command line.
//
//   interp_bench SCRIPT.q EVENT [VARIABLE]
#include "compile_source.h"
#include "dispatcher.h"
#include "engine.h"
#include "load_code.h"
#include "run_loop.h"
#include "variable_access.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class BenchHost : public zov::Host {
public:
    std::uint32_t tickCount() override {
        using namespace std::chrono;
        return static_cast<std::uint32_t>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    int showMessage(const std::string& text) override {
        std::fprintf(stderr, "message: %s\n", text.c_str());
        return 1;
    }
    void scriptErrorReported(const std::string (&fields)[5]) override {
        std::fprintf(stderr, "error: %s | %s | %s | %s | %s\n", fields[0].c_str(),
                     fields[1].c_str(), fields[2].c_str(), fields[3].c_str(), fields[4].c_str());
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: interp_bench SCRIPT.q EVENT [VARIABLE]\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::string source{std::istreambuf_iterator<char>(file),
                             std::istreambuf_iterator<char>()};
    const zov::CompiledSource compiled = zov::compileSource(source);
    if (compiled.error) {
        std::fprintf(stderr, "%s:%zu: error: %s\n", argv[1], compiled.error->lineNumber,
                     compiled.error->message.c_str());
        return 1;
    }

    BenchHost host;
    zov::Engine engine(host, zov::languageCommands());
    zov::loadCodeText(engine, compiled.code);
    const auto start = std::chrono::steady_clock::now();
    zov::FireEvent(engine, argv[2], false, -1, false);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    std::printf("%.1f", std::chrono::duration<double, std::milli>(elapsed).count());
    if (argc > 3) std::printf(" %s", zov::ReadVariable(engine, argv[3]).value_or("<none>").c_str());
    std::printf("\n");
    return 0;
}
