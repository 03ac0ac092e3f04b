// The compiled code of a script: one target and one statement per line.
#pragma once

#include "prepared_line.h"

#include <cstddef>
#include <cstdint>
#include <memory>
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
    std::string_view target;     // variable receiving the result; may hold sub-expressions
    std::string_view code;       // the compiled statement
    bool malformed = false;      // over-long, or a target prefix without "="
    bool appendsInPlace = false; // has the shape of an in-place append (text_append.h)
};

// The lines are kept as they stand in the code file, one after another in a single buffer,
// with where each one ends and where its code starts: 8 bytes a line beyond its text, where a
// string per line cost over a hundred.
class LineStore {
public:
    void clear();
    // Makes room for `lines` lines of `bytes` bytes together.
    void reserve(std::size_t bytes, std::size_t lines);
    // Adds a line, target prefix included. The store holds at most kMaxCodeSize bytes.
    void append(std::string_view line);

    int count() const { return static_cast<int>(bounds_.size()); }
    // Valid until the store is cleared or added to.
    CodeLine operator[](int number) const {
        const auto index = static_cast<std::size_t>(number);
        const std::size_t start = index == 0 ? 0 : bounds_[index - 1].end & ~kFlagBit;
        const Bounds& bounds = bounds_[index];
        const std::size_t end = bounds.end & ~kFlagBit;
        const std::size_t codeStart = bounds.codeStart & ~kFlagBit;
        const std::string_view text(text_);
        CodeLine line;
        // A target stands between the line's "&" and the "=" before the code.
        if (codeStart > start) line.target = text.substr(start + 1, codeStart - start - 2);
        line.code = text.substr(codeStart, end - codeStart);
        line.malformed = (bounds.codeStart & kFlagBit) != 0;
        line.appendsInPlace = (bounds.end & kFlagBit) != 0;
        return line;
    }

    // The prepared form of line `number` (prepared_line.h), made by `prepare(line)` the second
    // time it is asked for (a line that runs once is not worth preparing; null the first time)
    // and kept, at the same address, until the store is cleared or added to. The index costs 4
    // bytes a line once any line runs; only lines that run again are prepared.
    template <typename Prepare> PreparedLine* prepared(int number, Prepare prepare) {
        if (preparedIndex_.empty()) preparedIndex_.resize(bounds_.size(), kNotPrepared);
        std::uint32_t& index = preparedIndex_[static_cast<std::size_t>(number)];
        if (index == kNotPrepared) {
            index = kRanOnce;
            return nullptr;
        }
        if (index == kRanOnce) {
            prepared_.push_back(std::make_unique<PreparedLine>(prepare((*this)[number])));
            index = static_cast<std::uint32_t>(prepared_.size() - 1);
        }
        return prepared_[index].get();
    }

private:
    // Code is at most kMaxCodeSize bytes, so the top bit of an offset is free for a flag.
    static constexpr std::uint32_t kFlagBit = std::uint32_t{1} << 31;
    static_assert(kMaxCodeSize < kFlagBit);
    struct Bounds {
        std::uint32_t end;       // where the line ends in text_; the flag: appendsInPlace
        std::uint32_t codeStart; // where its code starts; the flag: malformed
    };

    void forgetPrepared();

    std::string text_; // every line's bytes, without line breaks
    std::vector<Bounds> bounds_;
    // The index of each line's prepared form in prepared_, or one of these two.
    static constexpr std::uint32_t kNotPrepared = UINT32_MAX;
    static constexpr std::uint32_t kRanOnce = UINT32_MAX - 1;
    std::vector<std::uint32_t> preparedIndex_;
    std::vector<std::unique_ptr<PreparedLine>> prepared_;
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
