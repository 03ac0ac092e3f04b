// The first passes over a source line: comment removal, the quote and parenthesis check,
// normalisation and the keywords.
#pragma once

#include <string>
#include <string_view>

namespace zov::source {

// The line without its comment. Only the first slash outside quoted text is examined: when a
// second slash follows it, the line ends there; otherwise the line has no comment.
std::string_view cutComment(std::string_view line);

// kCompiled, kUnclosedQuote when a double quote is never closed, or kUnbalancedParentheses
// when "(" and ")" outside quoted text do not balance.
int checkQuotesAndParentheses(std::string_view line);

// True when the line holds nothing but blanks, tabs and backspaces.
bool isBlank(std::string_view line);

// Outside quoted text: drops blanks and backspaces, lowers letters, and turns "(" and ")"
// into the opening and closing bytes. Quoted text is copied with its quotes.
std::string normalise(std::string_view line);

// Outside quoted text: "&&" becomes the AND byte, and the whole words false, true and null
// become "0", "1" and nothing.
std::string replaceKeywords(std::string_view line);

} // namespace zov::source
