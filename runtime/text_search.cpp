/*
 * Implements plain search and search that passes over quoted and bracketed parts. matchesAt
 * compares in place, folding A to Z when case is ignored; findText uses string_view::find when
 * case matters and otherwise tries matchesAt at each position. findOutsideStructures walks the
 * text byte by byte, and each enabled opener it meets goes to skipStructure, which returns either
 * the closer to resume after or the position that makes the text unbalanced. The table of kinds
 * ties each opener and closer to the SkippedStructures flag that enables it.
 */
#include "text_search.h"

#include <vector>

namespace zov {
namespace {

// An opener equal to its closer marks a quote; `enabled` points at the flag in SkippedStructures
// that turns this kind on.
struct StructureKind {
    char opener;
    char closer; // the same byte for quotes
    bool SkippedStructures::*enabled;
};

constexpr StructureKind kStructureKinds[] = {
    {'"', '"', &SkippedStructures::doubleQuotes}, {'\'', '\'', &SkippedStructures::singleQuotes},
    {'(', ')', &SkippedStructures::parentheses},  {'{', '}', &SkippedStructures::braces},
    {'[', ']', &SkippedStructures::brackets},     {'<', '>', &SkippedStructures::angleBrackets},
};

bool isQuote(const StructureKind& kind) {
    return kind.opener == kind.closer;
}

// The first enabled kind opened by `c`, or null; the opener of a disabled kind is an ordinary
// byte.
const StructureKind* openedBy(char c, const SkippedStructures& skip) {
    for (const auto& kind : kStructureKinds)
        if (skip.*kind.enabled && c == kind.opener) return &kind;
    return nullptr;
}

// Quotes are left out, since their closer is also their opener and openedBy handles it.
bool isSkippedCloser(char c, const SkippedStructures& skip) {
    for (const auto& kind : kStructureKinds)
        if (skip.*kind.enabled && !isQuote(kind) && c == kind.closer) return true;
    return false;
}

struct SkipOutcome {
    bool closed;
    std::size_t position; // the final closer, or where the structure went wrong
};

// Walks from the opener at `openPosition` to its closer. The structures still open are kept
// on a stack rather than in recursion, so that deeply nested text cannot exhaust the stack.
// Same-kind brackets nest by counting; a quoted part hides everything up to its closing quote.
SkipOutcome skipStructure(std::string_view text, std::size_t openPosition,
                          const StructureKind& outer, const SkippedStructures& skip) {
    struct Open {
        const StructureKind* kind;
        std::size_t position;
        std::size_t depth;
    };
    // The outer structure starts at depth 1 because its opener has already been read.
    std::vector<Open> open{{&outer, openPosition, 1}};
    for (std::size_t i = openPosition + 1; i < text.size(); ++i) {
        Open& top = open.back();
        const char c = text[i];
        // Inside a quote only its closing quote counts; brackets and other quotes are plain bytes
        // there.
        if (isQuote(*top.kind)) {
            if (c == top.kind->closer) open.pop_back();
        } else if (c == top.kind->closer) {
            if (--top.depth == 0) open.pop_back();
        } else if (c == top.kind->opener) {
            if (c == '<') return {false, i}; // angle brackets do not nest
            ++top.depth;
        } else if (const auto* inner = openedBy(c, skip)) {
            open.push_back({inner, i, 1});
        } else if (isSkippedCloser(c, skip)) {
            return {false, i};
        }
        if (open.empty()) return {true, i};
    }
    // The text ended with structures open, so the innermost one is reported: "(a[b" gives the '['
    // at 2.
    return {false, open.back().position};
}

} // namespace

bool matchesAt(std::string_view text, std::size_t at, std::string_view search, bool caseSensitive) {
    // Also keeps the subtraction from wrapping when `at` lies past the end.
    if (at > text.size() || text.size() - at < search.size()) return false;
    for (std::size_t i = 0; i < search.size(); ++i) {
        const char a = text[at + i];
        const char b = search[i];
        if (caseSensitive ? a != b : lowerAscii(a) != lowerAscii(b)) return false;
    }
    return true;
}

std::optional<std::size_t> findText(std::string_view text, std::string_view search,
                                    bool caseSensitive, std::size_t start) {
    if (search.empty() || start > text.size()) return std::nullopt;
    if (caseSensitive) {
        const std::size_t at = text.find(search, start);
        if (at == std::string_view::npos) return std::nullopt;
        return at;
    }
    for (std::size_t at = start; text.size() - at >= search.size(); ++at)
        if (matchesAt(text, at, search, false)) return at;
    return std::nullopt;
}

StructuredMatch findOutsideStructures(std::string_view text, std::string_view search,
                                      bool caseSensitive, std::size_t start,
                                      const SkippedStructures& skip) {
    using Kind = StructuredMatch::Kind;
    if (search.empty() || start > text.size()) return {Kind::absent};
    for (std::size_t i = start; i < text.size(); ++i) {
        // The match is tried first, so a search text that begins with an opener is found at that
        // opener instead of being skipped.
        if (matchesAt(text, i, search, caseSensitive)) return {Kind::found, i};
        if (const auto* kind = openedBy(text[i], skip)) {
            const SkipOutcome skipped = skipStructure(text, i, *kind, skip);
            if (!skipped.closed) return {Kind::unbalanced, skipped.position};
            // The loop's increment then moves past the closer.
            i = skipped.position;
        } else if (isSkippedCloser(text[i], skip)) {
            return {Kind::unbalanced, i};
        }
    }
    return {Kind::absent};
}

} // namespace zov
