// Finding one text inside another: plainly, or only outside quoted and bracketed parts.
#pragma once

#include "text_compare.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace zov {

inline char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

// True when `search` occurs in `text` at `at`. Without `caseSensitive` the letters A to Z
// match their lower-case forms.
bool matchesAt(std::string_view text, std::size_t at, std::string_view search, bool caseSensitive);

// The first position at or after `start` where `search` occurs; none when it does not occur,
// when `search` is empty or when `start` lies past the end of `text`.
std::optional<std::size_t> findText(std::string_view text, std::string_view search,
                                    bool caseSensitive, std::size_t start);

// The structures whose insides a structure-aware search passes over.
struct SkippedStructures {
    bool doubleQuotes = false;
    bool singleQuotes = false;
    bool parentheses = false;
    bool braces = false;
    bool brackets = false;
    bool angleBrackets = false;
};

struct StructuredMatch {
    enum class Kind {
        found,     // `position` is where the search text begins
        absent,    // the search text does not occur outside the skipped structures
        unbalanced // `position` is the opener left unclosed or the closer met out of place
    };
    Kind kind;
    std::size_t position = 0;
};

// Like findText, but passes over the skipped structures: quoted parts up to the next quote
// of the same kind, bracketed parts up to their matching closer (nesting counted, angle
// brackets excepted: they do not nest). An unclosed structure, a closer outside its
// structure and an angle bracket inside another are reported as unbalanced.
StructuredMatch findOutsideStructures(std::string_view text, std::string_view search,
                                      bool caseSensitive, std::size_t start,
                                      const SkippedStructures& skip);

} // namespace zov
