// zov compile SOURCE.q [-o CODE.qexe]
// Compiles every line of the source file; the code file holds the compiled lines, each ended
// by CR LF, with every byte inverted. Nothing is written unless every line compiles.
#include "compile_tool.h"

#include "atomic_file.h"
#include "compile_source.h"
#include "line_store.h"
#include "tool_status.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

namespace zov::tool {

namespace {

constexpr std::string_view kUsage =
    "usage: zov compile SOURCE.q [-o CODE.qexe]\n"
    "\n"
    "Compiles the script source SOURCE.q into the code file CODE.qexe (by default SOURCE\n"
    "with the extension .qexe). Nothing is written when a line fails to compile.\n"
    "\n"
    "  -o FILE     the code file to write\n"
    "  -h, --help  show this help\n";

struct CompileOptions {
    std::filesystem::path source;
    std::filesystem::path output;
};

int usageError(std::string_view problem) {
    std::cerr << "zov compile: " << problem << "\n\n" << kUsage;
    return kUsageError;
}

// The options, or the exit status when the command line says to stop (help, or a mistake).
std::optional<CompileOptions> parseOptions(std::span<const std::string_view> args, int& status) {
    CompileOptions options;
    bool haveSource = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "-h" || arg == "--help") {
            std::cout << kUsage;
            status = kSuccess;
            return std::nullopt;
        }
        if (arg == "-o") {
            if (++i == args.size()) {
                status = usageError("-o needs a file name");
                return std::nullopt;
            }
            options.output = args[i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            status = usageError("unknown option " + std::string(arg));
            return std::nullopt;
        } else if (haveSource) {
            status = usageError("more than one source file");
            return std::nullopt;
        } else {
            options.source = arg;
            haveSource = true;
        }
    }
    if (!haveSource) {
        status = usageError("no source file");
        return std::nullopt;
    }
    if (options.output.empty())
        options.output = std::filesystem::path(options.source).replace_extension(".qexe");
    return options;
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string data{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) return std::nullopt;
    return data;
}

// A failing source line as the error message shows it: a very long one is cut.
std::string shownLine(std::string_view line) {
    constexpr std::size_t kShownLength = 200;
    if (line.size() <= kShownLength) return std::string(line);
    return std::string(line.substr(0, kShownLength)) + "...";
}

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

} // namespace

int runCompile(std::span<const std::string_view> args) {
    int status = kSuccess;
    const std::optional<CompileOptions> options = parseOptions(args, status);
    if (!options) return status;

    const std::string sourceName = options->source.string();
    if (std::filesystem::is_directory(options->source)) {
        std::cerr << "zov compile: " << sourceName << " is a folder\n";
        return kFailure;
    }
    const std::optional<std::string> source = readFile(options->source);
    if (!source) {
        std::cerr << "zov compile: cannot read " << sourceName << "\n";
        return kFailure;
    }
    if (sameFile(options->source, options->output)) {
        std::cerr << "zov compile: the code file would replace the source " << sourceName << "\n";
        return kFailure;
    }

    CompiledSource compiled = compileSource(*source);
    if (compiled.error) {
        std::cerr << sourceName << ":" << compiled.error->lineNumber
                  << ": error: " << compiled.error->message << "\n"
                  << "    " << shownLine(compiled.error->line) << "\n";
        return kFailure;
    }
    invertBytes(compiled.code);
    if (const auto failure = writeFileAtomically(options->output, compiled.code)) {
        std::cerr << "zov compile: " << *failure << "\n";
        return kFailure;
    }
    return kSuccess;
}

} // namespace zov::tool
