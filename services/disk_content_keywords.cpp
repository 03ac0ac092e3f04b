// disk.file.load(file)                          the content, as text up to its first NUL byte
// disk.file.load.decode(file)                   the content with every byte inverted
// disk.file.load.array(file, variable, sep)     the pieces between separators into elements 0..
// disk.file.load.array.append(file, variable, sep)   ... after the variable's highest index
// disk.file.save(file, text)   disk.file.save.encode(file, text)
// disk.file.save.array(file, variable, sep)     disk.file.save.array.encode(file, variable, sep)
// disk.file.merge(first, second, target)        target may be first
// A separator is the first character of its argument, the byte 0x01 when it is empty. Saving and
// merging write a new file beside the target and rename it over the target when it is complete.
#include "disk_file_io.h"
#include "disk_keywords.h"
#include "disk_paths.h"
#include "engine.h"
#include "messages.h"
#include "script_error.h"

#include <algorithm>

namespace zov {
namespace {

using Result = std::optional<std::string>;

constexpr char kDefaultSeparator = '\x01';

char separatorArg(const Engine& engine) {
    const std::string& text = engine.args.text(2);
    return text.empty() ? kDefaultSeparator : text[0];
}

// Content read as text ends at its first NUL byte.
std::string upToNul(std::string bytes) {
    bytes.resize(std::min(bytes.size(), bytes.find('\0')));
    return bytes;
}

// Every byte b becomes 255 - b.
std::string inverted(std::string bytes) {
    for (char& byte : bytes)
        byte = static_cast<char>(~static_cast<unsigned char>(byte));
    return bytes;
}

// The file's bytes; a read failure is reported and what was read is kept.
std::string loadBytes(Engine& engine) {
    LoadedFile loaded = loadWholeFile(diskPath(engine.args.text(0)));
    if (loaded.failed) ReportScriptError(engine, messages::kCannotReadFile);
    return std::move(loaded.bytes);
}

Result loadText(Engine& engine) {
    return upToNul(loadBytes(engine));
}

// The decoded text ends where a byte decodes to NUL.
Result loadDecoded(Engine& engine) {
    std::string bytes = loadBytes(engine);
    bytes.resize(std::min(bytes.size(), bytes.find('\xFF')));
    return inverted(std::move(bytes));
}

// Stores the pieces of the file between separators into the variable from element `first` on
// (the element after the highest index when `append`). Elements after the last piece keep their
// values.
void loadPieces(Engine& engine, bool append) {
    // The arguments are taken first: a read failure runs the "error" event, whose statements
    // replace them.
    const char separator = separatorArg(engine);
    const std::string name = engine.args.text(1);
    const std::string text = upToNul(loadBytes(engine));
    const int number = engine.variables.findOrCreate(name);
    int index = append ? static_cast<int>(engine.variables[number].elements.size()) : 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t cut = std::min(text.find(separator, start), text.size());
        if (!engine.variables.setElement(number, index++,
                                         std::string_view(text).substr(start, cut - start))) {
            ReportScriptError(engine, messages::kInvalidIndex);
            return;
        }
        if (cut == text.size()) return;
        start = cut + 1;
    }
}

Result loadArray(Engine& engine) {
    loadPieces(engine, false);
    return std::nullopt;
}

Result loadArrayAppending(Engine& engine) {
    loadPieces(engine, true);
    return std::nullopt;
}

constexpr CommandEntry kLoadArrayKeywords[] = {
    {"", loadArray},
    {"append", loadArrayAppending},
};

Result loadArrayKeyword(Engine& engine) {
    return dispatchSubCommand(engine, kLoadArrayKeywords, 4);
}

constexpr CommandEntry kLoadKeywords[] = {
    {"", loadText},
    {"decode", loadDecoded},
    {"array", loadArrayKeyword},
};

void save(Engine& engine, std::string_view content) {
    if (!replaceFileContent(diskPath(engine.args.text(0)), content))
        ReportScriptError(engine, messages::kCannotWriteFile);
}

Result saveText(Engine& engine) {
    save(engine, engine.args.text(1));
    return std::nullopt;
}

Result saveEncoded(Engine& engine) {
    save(engine, inverted(engine.args.text(1)));
    return std::nullopt;
}

// Elements 0 to the highest index joined by the separator.
std::string joinedElements(Engine& engine) {
    const int number = engine.variables.findOrCreate(engine.args.text(1));
    const char separator = separatorArg(engine);
    return VariableStore::joinArray(engine.variables[number].elements,
                                    std::string_view(&separator, 1));
}

Result saveArray(Engine& engine) {
    save(engine, joinedElements(engine));
    return std::nullopt;
}

Result saveArrayEncoded(Engine& engine) {
    save(engine, inverted(joinedElements(engine)));
    return std::nullopt;
}

constexpr CommandEntry kSaveArrayKeywords[] = {
    {"", saveArray},
    {"encode", saveArrayEncoded},
};

Result saveArrayKeyword(Engine& engine) {
    return dispatchSubCommand(engine, kSaveArrayKeywords, 4);
}

constexpr CommandEntry kSaveKeywords[] = {
    {"", saveText},
    {"encode", saveEncoded},
    {"array", saveArrayKeyword},
};

} // namespace

std::optional<std::string> loadKeyword(Engine& engine) {
    return dispatchSubCommand(engine, kLoadKeywords, 3);
}

std::optional<std::string> saveKeyword(Engine& engine) {
    return dispatchSubCommand(engine, kSaveKeywords, 3);
}

// Both inputs are read whole before the target is replaced, so the target may be an input. An
// input that cannot be read whole leaves the target alone.
std::optional<std::string> mergeKeyword(Engine& engine) {
    LoadedFile first = loadWholeFile(diskPath(engine.args.text(0)));
    LoadedFile second = loadWholeFile(diskPath(engine.args.text(1)));
    if (first.failed || second.failed ||
        !replaceFileContent(diskPath(engine.args.text(2)),
                            upToNul(std::move(first.bytes)) + upToNul(std::move(second.bytes))))
        ReportScriptError(engine, messages::kCannotMergeFile);
    return std::nullopt;
}

} // namespace zov
