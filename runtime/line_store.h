// The compiled code of a script: one target and one statement per line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zov {

// The longest line the code file may hold; a longer one is reported when it runs.
inline constexpr std::size_t kMaxCodeLineLength = 511999;

struct CodeLine {
    std::string target;     // variable receiving the result; may hold sub-expressions
    std::string code;       // the compiled statement
    bool malformed = false; // over-long, or a target prefix without "="
};

class LineStore {
public:
    void clear() { lines_.clear(); }
    void append(CodeLine line) { lines_.push_back(std::move(line)); }

    int count() const { return static_cast<int>(lines_.size()); }
    const CodeLine& operator[](int number) const {
        return lines_[static_cast<std::size_t>(number)];
    }

private:
    std::vector<CodeLine> lines_;
};

// Splits one plain (already inverted) line into its target and code.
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
