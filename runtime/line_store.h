// The compiled code of a script: one target and one statement per line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zov {

// The longest line the code file may hold; a longer one is reported when it runs.
inline constexpr std::size_t kMaxCodeLineLength = 511999;

// The largest code text the engine loads (the code file with the libraries appended to it). A
// larger one is refused at start-up rather than loaded until memory runs out; see
// docs/runtime.md. It also keeps every offset into the store within 32 bits.
inline constexpr std::size_t kMaxCodeSize = std::size_t{256} << 20;

// One line of code, viewed in the store (or in the text it was parsed from).
struct CodeLine {
    std::string_view target; // variable receiving the result; may hold sub-expressions
    std::string_view code;   // the compiled statement
    bool malformed = false;  // over-long, or a target prefix without "="
};

// The lines are kept as they stand in the code file, one after another in a single buffer,
// with where each one ends: a few bytes a line beyond its text, where a string per line cost
// over a hundred. A line is split into target and code when it is looked at.
class LineStore {
public:
    void clear();
    // Makes room for `lines` lines of `bytes` bytes together.
    void reserve(std::size_t bytes, std::size_t lines);
    // Adds a line, target prefix included. The store holds at most kMaxCodeSize bytes.
    void append(std::string_view line);

    int count() const { return static_cast<int>(ends_.size()); }
    // Valid until the store is cleared or added to.
    CodeLine operator[](int number) const;

private:
    std::string text_;                // every line's bytes, without line breaks
    std::vector<std::uint32_t> ends_; // where each line ends in text_
};

// Splits one plain (already inverted) line into its target and code, views of `line`.
CodeLine parseCodeLine(std::string_view line);

// Calls `onLine` for each non-empty line of plain code text, skipping blanks, backspaces and
// line breaks before every line.
template <typename OnLine> void forEachCodeLine(std::string_view text, OnLine onLine) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() &&
               (text[pos] == ' ' || text[pos] == '\b' || text[pos] == '\r' || text[pos] == '\n'))
            ++pos;
        const std::size_t end = text.find_first_of("\r\n", pos);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        if (stop > pos) onLine(text.substr(pos, stop - pos));
        pos = stop;
    }
}

// Inverts every byte: the code file stores each byte XOR 0xFF.
void invertBytes(std::string& data);

} // namespace zov
