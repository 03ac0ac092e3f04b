// Bytes with a meaning of their own in source lines and while a line is being compiled.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zov::source {

inline constexpr char kBackspace = '\x08';    // dropped like a blank
inline constexpr char kNullMark = '\x01';     // left by the keyword null, deleted at once
inline constexpr char kPlainMark = '\x0B';    // blocks a call candidate; removed from the output
inline constexpr char kLiteralQuote = '\x0C'; // becomes a double quote in the output

inline bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
inline bool isLetterOrDigit(char c) {
    return isLetter(c) || isDigit(c);
}
inline char toLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The position just past the double quote that closes the quoted text opening at `open`; the
// end of `text` when that quote never comes.
inline std::size_t skipQuoted(std::string_view text, std::size_t open) {
    const std::size_t close = text.find('"', open + 1);
    return close == std::string_view::npos ? text.size() : close + 1;
}

// Copies the quoted text that opens at `pos`, quotes included, and moves `pos` past it.
inline void appendQuoted(std::string& out, std::string_view text, std::size_t& pos) {
    const std::size_t end = skipQuoted(text, pos);
    out.append(text.substr(pos, end - pos));
    pos = end;
}

} // namespace zov::source
