#include "text_wrap.h"

#include "text_search.h"

#include <cstdint>

namespace zov {
namespace {

// A line may end after one of these.
bool isBreakPosition(char c) {
    return c == ' ' || c == ',' || c == '-' || c == '.';
}

// Dropped at the start of the line that follows a break.
bool isDroppedAfterBreak(char c) {
    return isBreakPosition(c) || c == '\r' || c == '\n';
}

bool isQuote(char c) {
    return c == '"' || c == '\'';
}

} // namespace

bool isLeadByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::string wrapText(std::string_view text, std::string_view breakText, int width) {
    std::string wrapped;
    std::size_t lineStart = 0;
    // The last byte a line may end after; equal to lineStart while the line has none.
    std::size_t lastBreak = 0;
    std::int64_t column = 0;
    char quote = 0; // the quote that opened the current quoted run, 0 outside one
    std::size_t next = 0;
    while (next < text.size()) {
        const std::size_t first = next;
        const char c = text[first];
        std::size_t last = first; // a character may take more than one byte
        bool existingBreak = false;
        if (quote == 0 && !breakText.empty() && matchesAt(text, first, breakText, true)) {
            existingBreak = true;
            last = first + breakText.size() - 1;
        } else if (isLeadByte(c) && first + 1 < text.size()) {
            last = first + 1;
        } else if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (isQuote(c)) {
            quote = c;
        } else if (isBreakPosition(c)) {
            lastBreak = first;
        }
        next = last + 1;
        column += static_cast<std::int64_t>(next - first);
        if (quote != 0) continue;

        std::size_t breakAfter;
        if (existingBreak)
            breakAfter = last;
        else if (column > width && lastBreak > lineStart)
            breakAfter = lastBreak;
        else
            continue;

        wrapped.append(text, lineStart, breakAfter + 1 - lineStart);
        std::size_t nextLine = breakAfter + 1;
        // A quote just read closed a quoted run: what follows it is kept as it is.
        if (last != first || !isQuote(c))
            while (nextLine < text.size() && isDroppedAfterBreak(text[nextLine]))
                ++nextLine;
        if (!existingBreak && nextLine < text.size()) wrapped.append(breakText);
        lineStart = lastBreak = nextLine;
        // Bytes dropped beyond those read are passed over; those read past the new line's
        // start count toward its column.
        if (nextLine > next) next = nextLine;
        column = static_cast<std::int64_t>(next - nextLine);
    }
    wrapped.append(text, lineStart);
    return wrapped;
}

} // namespace zov
