// The command line of one sub-command: options (with or without a value) and plain arguments,
// with help and usage errors handled the same way for every sub-command.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zov::tool {

struct ToolOption {
    std::string_view name; // "-o", "--filter"
    bool takesValue;
};

struct ToolCommandLine {
    std::string_view command; // the sub-command word, for messages: "build"
    std::string_view usage;   // the help text, printed by --help and after a mistake
    std::span<const ToolOption> options;
    std::span<const std::string_view> arguments; // what each plain argument is: "PACKAGE"
};

struct ParsedArgs {
    std::vector<std::string> arguments;
    std::map<std::string, std::string, std::less<>> options; // a flag holds the empty text

    bool has(std::string_view name) const { return options.find(name) != options.end(); }
    // The option's value, or `fallback` when it was not given.
    std::string value(std::string_view name, std::string_view fallback = {}) const;
};

// Parses `args` (the words after the sub-command). "--name=value" and "--name value" are both
// accepted. Nothing is returned when the run must stop: after --help (usage on standard output,
// `status` 0) or a mistake (the problem and the usage on standard error, `status` 2).
std::optional<ParsedArgs> parseArgs(const ToolCommandLine& line,
                                    std::span<const std::string_view> args, int& status);

// Prints "zov COMMAND: problem" and the usage on standard error; returns the usage status.
int usageError(const ToolCommandLine& line, std::string_view problem);

// `text` with control bytes shown as \xNN, so that names and header texts read from a package
// cannot drive the terminal.
std::string shownText(std::string_view text);

} // namespace zov::tool
