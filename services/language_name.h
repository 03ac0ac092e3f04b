// The name of the user's language, as `system.language()` reports it: the upper-case English
// name of the language's primary id in the classic table of language ids, or "unknown".
#pragma once

#include <string>
#include <string_view>

namespace zov {

// The name for a locale name such as "fr_FR.UTF-8", "pt_BR", "de-DE" or "C". The C and POSIX
// locales speak English.
std::string_view languageName(std::string_view locale);

// The locale the user's messages are in: the first entry of LANGUAGE, else LC_ALL,
// LC_MESSAGES or LANG (the first one set), else the system locale as Qt reads it.
std::string userLocaleName();

} // namespace zov
