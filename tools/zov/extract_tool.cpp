// zov extract PACKAGE FOLDER [--filter LIST]
// Writes the files of a package into a folder, expanding the compressed ones. Entries that
// cannot be written safely are skipped and named.
#include "extract_tool.h"

#include "package_extract.h"
#include "tool_options.h"
#include "tool_status.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>

namespace zov::tool {

namespace {

constexpr std::string_view kUsage =
    "usage: zov extract PACKAGE FOLDER [--filter LIST]\n"
    "\n"
    "Writes the files of PACKAGE into FOLDER (made when it does not exist), expanding the\n"
    "compressed ones. An entry that cannot be written safely (a name that would leave FOLDER,\n"
    "damaged compressed data, a file that cannot be created) is skipped and named; the exit\n"
    "status is then 1, as it is when the package cannot be read.\n"
    "\n"
    "  --filter LIST  extract only the files named in LIST, names joined by ^^\n"
    "  -h, --help     show this help\n";

constexpr ToolOption kOptions[] = {{"--filter", true}};
constexpr std::string_view kArguments[] = {"PACKAGE", "FOLDER"};
constexpr ToolCommandLine kCommandLine{"extract", kUsage, kOptions, kArguments};

} // namespace

int runExtract(std::span<const std::string_view> args) {
    int status = kSuccess;
    const std::optional<ParsedArgs> parsed = parseArgs(kCommandLine, args, status);
    if (!parsed) return status;
    const std::string& package = parsed->arguments[0];
    const std::string& folder = parsed->arguments[1];

    std::error_code error;
    // create_directories gives true only when it made a folder, so `made` marks a folder that this
    // run created and may remove again.
    const bool made = std::filesystem::create_directories(folder, error);
    // Success is judged by whether the folder is there, because create_directories also gives
    // false for a folder that already existed. The error text is added only when one was set.
    if (!std::filesystem::is_directory(folder)) {
        std::cerr << "zov extract: cannot make the folder " << folder
                  << (error ? ": " + error.message() : std::string()) << "\n";
        return kFailure;
    }
    PackageState state;
    // A fresh PackageState serves this single run.
    const ExtractResult result =
        ExtractPackage(state, package, folder, parsed->value("--filter"), false);
    if (!result.ok()) {
        // remove deletes only an empty folder, and `error` absorbs any failure, so a folder that
        // already held files is never touched.
        if (made) std::filesystem::remove(folder, error); // nothing was written into it
        std::cerr << "zov extract: cannot read " << package << ": " << describe(result.error)
                  << "\n";
        return kFailure;
    }
    // Skipped names come from the package, so they go through shownText before they reach the
    // terminal.
    for (const SkippedEntry& skipped : result.skipped)
        std::cerr << "zov extract: skipped " << shownText(skipped.name) << ": "
                  << describe(skipped.reason) << "\n";
    const std::size_t count = result.extracted.size();
    std::cout << count << (count == 1 ? " file" : " files") << " extracted into " << folder;
    if (!result.skipped.empty()) std::cout << ", " << result.skipped.size() << " skipped";
    std::cout << "\n";
    // Any skipped entry makes the exit status 1 even though the other files were written; for
    // example, 3 written and 1 skipped prints "3 files extracted into out, 1 skipped" and fails.
    return result.skipped.empty() ? kSuccess : kFailure;
}

} // namespace zov::tool
