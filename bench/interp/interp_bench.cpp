// Runs one event of a source script through the real compiler and run loop, with the language's
// own commands only, and prints how long the event took, in milliseconds, and the value of a
// variable named on the command line.
//
//   interp_bench SCRIPT.q EVENT [VARIABLE]
#include "dispatcher.h"
#include "workload.h"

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
    BenchHost host;
    zov::Engine engine(host, zov::languageCommands());
    if (!zov::bench::loadWorkload(engine, argv[1])) return 1;
    zov::bench::timeEvent(engine, argv[2], argc > 3 ? argv[3] : nullptr);
    return 0;
}
