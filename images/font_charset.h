// Character sets of fonts, as scripts name them ("ansi", "russian", "greek"... or the number),
// and the writing system of the fonts on this desktop that serves each.
#pragma once

#include <QFont>
#include <optional>
#include <string_view>

namespace zov {

// The character set number for a name (compared without regard to case, with or without
// "_charset" after it) or for numeric text; nothing for an unknown name.
std::optional<int> charsetNamed(std::string_view name);

// Makes the font able to show the character set: when its family lacks the set's writing
// system, the first family that has it takes over. Sets without a writing system of their own
// leave the font as it is.
void applyCharset(QFont& font, int charset);

} // namespace zov
