#include "load_code.h"

#include "control_bytes.h"
#include "engine.h"

#include <fstream>
#include <iterator>
#include <string>

namespace zov {

void registerDeclaration(Engine& engine, std::string_view line, int number) {
    if (!line.empty() && line[0] == '&') {
        const std::size_t equals = line.find('=');
        line.remove_prefix(equals == std::string_view::npos ? line.size() : equals + 1);
    }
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

void loadCodeText(Engine& engine, std::string_view text) {
    engine.events.clear();
    engine.functions.clear();
    engine.lines.clear();
    forEachCodeLine(text, [&](std::string_view line) {
        registerDeclaration(engine, line, engine.lines.count());
        engine.lines.append(parseCodeLine(line));
    });
}

bool LoadCode(Engine& engine, const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        engine.host.requestTerminate();
        return false;
    }
    std::string data{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    invertBytes(data);
    loadCodeText(engine, data);
    return true;
}

} // namespace zov
