// Variable references in compiled text: "&name" becomes 0x0E "&name" 0x0F, so that the line
// reads the variable when it runs.
#pragma once

#include <string>
#include <string_view>

namespace zov::source {

// Wraps every reference outside quoted text. A name is made of digits, a-z, "_", ":", "@",
// "[", "]" and "&"; a further "&" in it starts a new reference, and each "&name" inside an
// index "[...]" is wrapped on its own. A double quote that follows an apostrophe neither opens
// nor closes quoted text here.
std::string wrapReferences(std::string_view text);

// A target name: as wrapReferences, except that a closing "]" at its end stays outside the
// wrapping, so that list[&i] reads the index variable and keeps its bracket.
std::string wrapTarget(std::string_view name);

} // namespace zov::source
