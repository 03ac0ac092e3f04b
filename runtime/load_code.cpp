/*
 * Loads a compiled code file. LoadCode reads the file, inverts its bytes and passes the plain text
 * to loadCodeText. loadCodeText drops the previous events, functions and lines, and refuses text
 * over kMaxCodeSize. It then walks the lines twice: once to size the store, and once to register
 * each declaration under the number its line is about to get and to append the line. refuseCode
 * reports the refusal, sets exit status 1 and asks the host to end.
 */
#include "load_code.h"

#include "control_bytes.h"
#include "engine.h"
#include "messages.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace zov {

void registerDeclaration(Engine& engine, std::string_view line, int number) {
    if (!line.empty() && line[0] == '&') {
        const std::size_t equals = line.find('=');
        // A "&" prefix without "=" removes the whole line, so nothing is registered from it.
        line.remove_prefix(equals == std::string_view::npos ? line.size() : equals + 1);
    }
    // The words stop at the first \x8F byte or "="; for example "function", separator, "foo",
    // separator, "x" registers function foo, while "function", separator, "end" registers nothing.
    const std::size_t end = line.find_first_of("\x8F=");
    const std::string_view words = line.substr(0, end);
    const std::size_t separator = words.find(bytes::kSeparator);
    if (separator == std::string_view::npos) return; // fewer than two words
    const std::string_view first = words.substr(0, separator);
    std::string_view second = words.substr(separator + 1);
    second = second.substr(0, second.find(bytes::kSeparator));
    if (second == "end" || second == "exit") return;
    if (first == "event")
        engine.events.add(second, number);
    else if (first == "function")
        engine.functions.add(second, number);
}

namespace {

void clearCode(Engine& engine) {
    engine.events.clear();
    engine.functions.clear();
    engine.lines.clear();
}

} // namespace

void refuseCode(Engine& engine) {
    const std::string text(messages::kCodeTooLarge);
    std::fprintf(stderr, "zovengine: %s\n", text.c_str());
    engine.host.showMessage(text);
    engine.run.exitStatus = 1;
    engine.run.terminating = true;
    engine.host.requestTerminate();
}

bool loadCodeText(Engine& engine, std::string_view text) {
    clearCode(engine);
    if (text.size() > kMaxCodeSize) {
        refuseCode(engine);
        return false;
    }
    // Counted first, so that the store is allocated once at its final size.
    std::size_t lines = 0;
    std::size_t bytes = 0;
    forEachCodeLine(text, [&](std::string_view line) {
        ++lines;
        bytes += line.size();
    });
    engine.lines.reserve(bytes, lines);
    forEachCodeLine(text, [&](std::string_view line) {
        // The count is taken before the append, so it is the number the appended line gets.
        registerDeclaration(engine, line, engine.lines.count());
        engine.lines.append(line);
    });
    return true;
}

bool LoadCode(Engine& engine, const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        engine.host.requestTerminate();
        return false;
    }
    // A file too large is refused before it is read.
    std::error_code error;
    // When the size cannot be read, the whole file is read and loadCodeText still checks its
    // length.
    if (const auto size = std::filesystem::file_size(path, error); !error && size > kMaxCodeSize) {
        // Cleared here, as loadCodeText does, so no earlier code stays loaded after a refusal.
        clearCode(engine);
        refuseCode(engine);
        return false;
    }
    std::string data{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    invertBytes(data);
    return loadCodeText(engine, data);
}

} // namespace zov
