/*
 * Implements the shared command line: parseArgs walks the words once, matches each dash word
 * against the command's option table and collects the others as plain arguments, then checks their
 * count against the names the command expects. Every mistake goes through usageError.
 * ParsedArgs::value and shownText serve the commands once parsing has succeeded.
 */
#include "tool_options.h"

#include "tool_status.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace zov::tool {

namespace {

const ToolOption* findOption(std::span<const ToolOption> options, std::string_view name) {
    const auto found =
        std::find_if(options.begin(), options.end(),
                     [name](const ToolOption& option) { return option.name == name; });
    return found == options.end() ? nullptr : &*found;
}

} // namespace

std::string ParsedArgs::value(std::string_view name, std::string_view fallback) const {
    const auto found = options.find(name);
    return found == options.end() ? std::string(fallback) : found->second;
}

int usageError(const ToolCommandLine& line, std::string_view problem) {
    std::cerr << "zov " << line.command << ": " << problem << "\n\n" << line.usage;
    return kUsageError;
}

std::optional<ParsedArgs> parseArgs(const ToolCommandLine& line,
                                    std::span<const std::string_view> args, int& status) {
    ParsedArgs parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Help is acted on where it appears: earlier words have already passed their checks, and
        // later words are never looked at.
        if (arg == "-h" || arg == "--help") {
            std::cout << line.usage;
            status = kSuccess;
            return std::nullopt;
        }
        // A lone "-" and any word not starting with '-' are plain arguments, so "-" can name a
        // file.
        if (arg.size() < 2 || arg[0] != '-') {
            parsed.arguments.emplace_back(arg);
            continue;
        }
        // Only long options split at '=': "--filter=a^^b" gives the name "--filter" and the value
        // "a^^b", while "-o=x" is looked up whole and refused as unknown.
        const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string_view::npos;
        const std::string_view name = arg.substr(0, equals);
        const ToolOption* option = findOption(line.options, name);
        if (option == nullptr) {
            status = usageError(line, "unknown option " + std::string(name));
            return std::nullopt;
        }
        std::string value;
        if (equals != std::string_view::npos) {
            if (!option->takesValue) {
                status = usageError(line, std::string(name) + " takes no value");
                return std::nullopt;
            }
            value = arg.substr(equals + 1);
        } else if (option->takesValue) {
            // The next word is taken as the value even when it starts with '-', so "-o -x" sets -o
            // to "-x".
            if (++i == args.size()) {
                status = usageError(line, std::string(name) + " needs a value");
                return std::nullopt;
            }
            value = args[i];
        }
        // A repeated option keeps its last value, and a flag is stored with the empty text.
        parsed.options.insert_or_assign(std::string(name), std::move(value));
    }
    if (parsed.arguments.size() < line.arguments.size()) {
        // With too few arguments, the first missing one is named: extract given only PACKAGE
        // reports "missing FOLDER".
        status =
            usageError(line, "missing " + std::string(line.arguments[parsed.arguments.size()]));
        return std::nullopt;
    }
    if (parsed.arguments.size() > line.arguments.size()) {
        // Of the extra words, only the last is named.
        status = usageError(line, "too many arguments: " + parsed.arguments.back());
        return std::nullopt;
    }
    return parsed;
}

std::string shownText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes below 0x20, and 0x7F, become \x with two hex digits, so a newline shows as \x0A;
        // bytes of 0x80 and above pass through unchanged. `escaped` holds the four characters plus
        // the terminating zero.
        if (byte < 0x20 || byte == 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown.append(escaped);
        } else {
            shown.push_back(c);
        }
    }
    return shown;
}

} // namespace zov::tool
