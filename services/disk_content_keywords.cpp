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

constexpr char kDefaultSeparator = '\x01';

char separatorArg(const Statement& statement) {
    const std::string& text = statement.args.text(2);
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
std::string loadBytes(Engine& engine, Statement& statement) {
    LoadedFile loaded = loadWholeFile(diskPath(statement.args.text(0)));
    if (loaded.failed) ReportScriptError(engine, messages::kCannotReadFile);
    return std::move(loaded.bytes);
}

CommandResult loadText(Engine& engine, Statement& statement) {
    return upToNul(loadBytes(engine, statement));
}

// The decoded text ends where a byte decodes to NUL.
CommandResult loadDecoded(Engine& engine, Statement& statement) {
    std::string bytes = loadBytes(engine, statement);
    bytes.resize(std::min(bytes.size(), bytes.find('\xFF')));
    return inverted(std::move(bytes));
}

// Stores the pieces of the file between separators into the variable from element `first` on
// (the element after the highest index when `append`). Elements after the last piece keep their
// values.
void loadPieces(Engine& engine, Statement& statement, bool append) {
    // The arguments are taken first: a read failure runs the "error" event, whose statements
    // replace them.
    const char separator = separatorArg(statement);
    const std::string name = statement.args.text(1);
    const std::string text = upToNul(loadBytes(engine, statement));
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

CommandResult loadArray(Engine& engine, Statement& statement) {
    loadPieces(engine, statement, false);
    return std::nullopt;
}

CommandResult loadArrayAppending(Engine& engine, Statement& statement) {
    loadPieces(engine, statement, true);
    return std::nullopt;
}

constexpr CommandEntry kLoadArrayKeywords[] = {
    {"", loadArray},
    {"append", loadArrayAppending},
};

constexpr CommandEntry kLoadKeywords[] = {
    {"", loadText},
    {"decode", loadDecoded},
    {"array", nullptr, kLoadArrayKeywords},
};

void save(Engine& engine, Statement& statement, std::string_view content) {
    if (!replaceFileContent(diskPath(statement.args.text(0)), content))
        ReportScriptError(engine, messages::kCannotWriteFile);
}

CommandResult saveText(Engine& engine, Statement& statement) {
    save(engine, statement, statement.args.text(1));
    return std::nullopt;
}

CommandResult saveEncoded(Engine& engine, Statement& statement) {
    save(engine, statement, inverted(statement.args.text(1)));
    return std::nullopt;
}

// Elements 0 to the highest index joined by the separator.
std::string joinedElements(Engine& engine, Statement& statement) {
    const int number = engine.variables.findOrCreate(statement.args.text(1));
    const char separator = separatorArg(statement);
    return VariableStore::joinArray(engine.variables[number].elements,
                                    std::string_view(&separator, 1));
}

CommandResult saveArray(Engine& engine, Statement& statement) {
    save(engine, statement, joinedElements(engine, statement));
    return std::nullopt;
}

CommandResult saveArrayEncoded(Engine& engine, Statement& statement) {
    save(engine, statement, inverted(joinedElements(engine, statement)));
    return std::nullopt;
}

constexpr CommandEntry kSaveArrayKeywords[] = {
    {"", saveArray},
    {"encode", saveArrayEncoded},
};

constexpr CommandEntry kSaveKeywords[] = {
    {"", saveText},
    {"encode", saveEncoded},
    {"array", nullptr, kSaveArrayKeywords},
};

} // namespace

CommandResult loadKeyword(Engine& engine, Statement& statement) {
    return dispatchSubCommand(engine, statement, kLoadKeywords, 3);
}

CommandResult saveKeyword(Engine& engine, Statement& statement) {
    return dispatchSubCommand(engine, statement, kSaveKeywords, 3);
}

// Both inputs are read whole before the target is replaced, so the target may be an input. An
// input that cannot be read whole leaves the target alone.
CommandResult mergeKeyword(Engine& engine, Statement& statement) {
    LoadedFile first = loadWholeFile(diskPath(statement.args.text(0)));
    LoadedFile second = loadWholeFile(diskPath(statement.args.text(1)));
    if (first.failed || second.failed ||
        !replaceFileContent(diskPath(statement.args.text(2)),
                            upToNul(std::move(first.bytes)) + upToNul(std::move(second.bytes))))
        ReportScriptError(engine, messages::kCannotMergeFile);
    return std::nullopt;
}

} // namespace zov
