// Wrapping text into lines at blanks, commas, hyphens and full stops.
#pragma once

#include <string>
#include <string_view>

namespace zov {

// True for the first byte of a double-byte character: 0x81 to 0x9F and 0xE0 to 0xFC, the lead
// bytes of the double-byte code pages. Such a byte and the one after it are never split.
bool isLeadByte(char c);

// Breaks `text` after the last blank, comma, hyphen or full stop that keeps a line within
// `width` bytes, inserting `breakText`. Quoted runs are never broken, an occurrence of
// `breakText` already in the text ends a line by itself, and a word longer than `width`
// stays whole.
std::string wrapText(std::string_view text, std::string_view breakText, int width);

} // namespace zov
