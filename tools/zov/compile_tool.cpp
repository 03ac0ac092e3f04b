// zov compile SOURCE.q [-o CODE.qexe]
// Compiles every line of the source file; the code file holds the compiled lines, each ended
// by CR LF, with every byte inverted. Nothing is written unless every line compiles.
#include "compile_tool.h"

#include "atomic_file.h"
#include "compile_source.h"
#include "line_store.h"
#include "tool_options.h"
#include "tool_status.h"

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

constexpr ToolOption kOptions[] = {{"-o", true}};
constexpr std::string_view kArguments[] = {"SOURCE.q"};
constexpr ToolCommandLine kCommandLine{"compile", kUsage, kOptions, kArguments};

// Reads the whole file as raw bytes and gives nothing when the file cannot be opened or the stream
// breaks during the read; an empty file yields the empty text.
std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string data{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Only an unrecoverable stream error counts; reaching the end of the file is how the read
    // normally stops.
    if (file.bad()) return std::nullopt;
    return data;
}

// A failing source line as the error message shows it: a very long one is cut.
std::string shownLine(std::string_view line) {
    constexpr std::size_t kShownLength = 200;
    // A 250-byte line shows its first 200 bytes followed by "...", while a line of exactly 200
    // bytes is shown whole.
    if (line.size() <= kShownLength) return std::string(line);
    return std::string(line.substr(0, kShownLength)) + "...";
}

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    // Any error counts as a different file: when the output does not exist yet, equivalent reports
    // an error and gives false, so the write can go ahead.
    return std::filesystem::equivalent(a, b, error);
}

} // namespace

bool compileSourceFile(const std::filesystem::path& source, const std::filesystem::path& output,
                       std::string_view command) {
    const std::string sourceName = source.string();
    // A folder is refused by name, so the message says why instead of only "cannot read".
    if (std::filesystem::is_directory(source)) {
        std::cerr << "zov " << command << ": " << sourceName << " is a folder\n";
        return false;
    }
    const std::optional<std::string> text = readFile(source);
    if (!text) {
        std::cerr << "zov " << command << ": cannot read " << sourceName << "\n";
        return false;
    }
    // This runs after the read, so a missing source is reported as unreadable. It stops "-o
    // SOURCE.q" from overwriting the script with its own code.
    if (sameFile(source, output)) {
        std::cerr << "zov " << command << ": the code file would replace the source " << sourceName
                  << "\n";
        return false;
    }

    CompiledSource compiled = compileSource(*text);
    if (compiled.error) {
        std::cerr << sourceName << ":" << compiled.error->lineNumber
                  << ": error: " << compiled.error->message << "\n"
                  << "    " << shownLine(compiled.error->line) << "\n";
        return false;
    }
    // invertBytes changes compiled.code in place, which is why `compiled` is not const.
    invertBytes(compiled.code);
    // Because writeFileAtomically is used, a failed write leaves any earlier code file as it was.
    if (const auto failure = writeFileAtomically(output, compiled.code)) {
        std::cerr << "zov " << command << ": " << *failure << "\n";
        return false;
    }
    return true;
}

int runCompile(std::span<const std::string_view> args) {
    int status = kSuccess;
    const std::optional<ParsedArgs> parsed = parseArgs(kCommandLine, args, status);
    if (!parsed) return status;
    const std::filesystem::path source = parsed->arguments[0];
    const std::filesystem::path output =
        parsed->value("-o", std::filesystem::path(source).replace_extension(".qexe").string());
    return compileSourceFile(source, output, "compile") ? kSuccess : kFailure;
}

} // namespace zov::tool
