// A line's statement prepared the first time the line runs, so that running it again skips
// what the general path does on every run: scanning the text for sub-expressions, looking each
// variable and the keyword up by name, moving the rest of the line at every substitution.
#pragma once

#include "command.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zov {

class Dispatcher;
class Engine;
class VariableStore;
struct CodeLine;

// A variable found by its name once, and again only after variables were created or removed.
class VariableLink {
public:
    // The variable's number, or -1 when there is none.
    int find(const VariableStore& variables, std::string_view name);
    // The variable's number; a missing variable is created.
    int findOrCreate(VariableStore& variables, std::string_view name);

private:
    int number_ = -1;
    std::uint64_t layout_ = UINT64_MAX; // the store's layout when number_ was found
};

// One piece of a statement's text: literal bytes, a reference to a plain variable name, or the
// start or end of a sub-expression (a condition or a statement).
struct TemplatePiece {
    enum class Kind : unsigned char {
        literal,
        reference,
        conditionOpen,
        conditionClose,
        statementOpen,
        statementClose,
        bound, // the opening byte, a separator between arguments, or the closing byte
    };
    Kind kind;
    std::string_view text; // the bytes, or the variable's name
};

struct PreparedLine {
    // The statement as it stands in the code: literal bytes, references and at most one
    // sub-expression that is not a reference (a condition, or a statement holding literal bytes
    // and references), with nothing but literal bytes after it.
    std::vector<TemplatePiece> pieces;
    // The variable of each reference, in the order of the pieces.
    std::vector<VariableLink> variables;
    // The entries of the first command words of the statement and of the statement inside it;
    // null sends a statement to the fallback.
    const CommandEntry* keyword = nullptr;
    const CommandEntry* innerKeyword = nullptr;
    std::string_view head; // the command words with the separators between them
    VariableLink target;   // when the target is a plain name
    std::array<unsigned char, kHeadWordCount> wordLengths{};
    // False when the line always runs the general way.
    bool usable = false;
    // When the split is known from the text (the command words and the bounds of each
    // argument), the statement is filled in from the line buffer without splitting it again.
    bool splitKnown = false;
    bool plainTarget = false; // the target is assigned through `target`
};

// Prepares `line` from its text alone. Only lines whose command words hold no sub-expression, and
// whose sub-expressions are references to plain names and one condition or statement as above,
// are usable.
PreparedLine prepareLine(const Dispatcher& dispatcher, const CodeLine& line);

// Runs a usable line from its pieces, the way the general path would run its text. Returns
// false, having changed nothing, when a value could make the general path come out differently
// (it holds a byte the general path would substitute or split at, or the line could outgrow
// the line buffer); the caller then runs the line the general way.
bool runPreparedLine(Engine& engine, PreparedLine& line, std::string_view code,
                     std::optional<std::string>& result);

} // namespace zov
