// Loads a code file (every byte inverted, as in a package) into the line store and prints the
// number of lines it holds; run it under `/usr/bin/time -v` to see the peak memory of the load.
//
//   load_bench CODE.qexe
#include "engine.h"
#include "load_code.h"

#include <cstdio>
#include <string>

namespace {

class QuietHost : public zov::Host {
public:
    std::uint32_t tickCount() override { return 0; }
    int showMessage(const std::string& text) override {
        std::fprintf(stderr, "message: %s\n", text.c_str());
        return 1;
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: load_bench CODE.qexe\n");
        return 2;
    }
    QuietHost host;
    zov::Engine engine(host, {});
    if (!zov::LoadCode(engine, argv[1])) return 1;
    std::printf("%d lines\n", engine.lines.count());
    return 0;
}
