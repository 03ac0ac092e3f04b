// zov, the author's tool: zov COMMAND [ARGUMENTS]. Each command lives in its own file.
#include "build_tool.h"
#include "compile_tool.h"
#include "extract_tool.h"
#include "info_tool.h"
#include "tool_status.h"

#include <iostream>
#include <span>
#include <string_view>
#include <vector>

namespace {

// One sub-command: the word that selects it, its entry point (which takes the words after that
// word), and its line in the general usage.
struct ToolCommand {
    std::string_view name;
    int (*run)(std::span<const std::string_view>);
    std::string_view summary;
};

constexpr ToolCommand kToolCommands[] = {
    {"compile", zov::tool::runCompile, "compile a script source file into a code file"},
    {"build", zov::tool::runBuild, "pack a folder into a package"},
    {"extract", zov::tool::runExtract, "write the files of a package into a folder"},
    {"info", zov::tool::runInfo, "show the header and the files of a package"},
};

void printUsage(std::ostream& out) {
    out << "usage: zov COMMAND [ARGUMENTS]\n\ncommands:\n";
    for (const ToolCommand& command : kToolCommands)
        out << "  " << command.name << std::string(10 - command.name.size(), ' ') << command.summary
            << "\n";
    out << "\nzov COMMAND --help tells more about one command.\n";
}

} // namespace

int main(int argc, char** argv) {
    // Drops argv[0], the program name; the views point into argv, which lasts for the whole run.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.empty()) {
        printUsage(std::cerr);
        return zov::tool::kUsageError;
    }
    // Only the first word is checked for help here, so "zov build --help" is left to that
    // command's parseArgs.
    if (args[0] == "-h" || args[0] == "--help") {
        printUsage(std::cout);
        return zov::tool::kSuccess;
    }
    for (const ToolCommand& command : kToolCommands)
        if (args[0] == command.name) return command.run(std::span(args).subspan(1));
    std::cerr << "zov: unknown command " << args[0] << "\n\n";
    printUsage(std::cerr);
    return zov::tool::kUsageError;
}
