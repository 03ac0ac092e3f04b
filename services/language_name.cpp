#include "language_name.h"

#include <QLocale>
#include <cstdlib>
#include <utility>

namespace zov {
namespace {

// Primary language ids and the names scripts receive for them.
constexpr std::pair<int, std::string_view> kNames[] = {
    {1, "ARABIC"},      {2, "BULGARIAN"},   {3, "CATALAN"},   {4, "CHINESE"},    {5, "CZECH"},
    {6, "DANISH"},      {7, "GERMAN"},      {8, "GREEK"},     {9, "ENGLISH"},    {10, "SPANISH"},
    {11, "FINNISH"},    {12, "FRENCH"},     {13, "HEBREW"},   {14, "HUNGARIAN"}, {15, "ICELANDIC"},
    {16, "ITALIAN"},    {17, "JAPANESE"},   {18, "KOREAN"},   {19, "DUTCH"},     {20, "NORWEGIAN"},
    {21, "POLISH"},     {22, "PORTUGUESE"}, {24, "ROMANIAN"}, {25, "RUSSIAN"},   {26, "CROATIAN"},
    {27, "SLOVAK"},     {29, "SWEDISH"},    {30, "THAI"},     {31, "TURKISH"},   {33, "INDONESIAN"},
    {35, "BELARUSIAN"}, {36, "SLOVENIAN"},  {37, "ESTONIAN"}, {38, "LATVIAN"},   {39, "LITHUANIAN"},
    {41, "FARSI"},      {42, "VIETNAMESE"}, {45, "BASQUE"},   {54, "AFRIKAANS"}, {56, "FAEROESE"},
};

// ISO 639 language codes and their primary language ids. Old codes that locales still use
// ("iw", "in") and the codes that share an id (Norwegian Bokmål and Nynorsk; Serbian and Bosnian
// have the id of Croatian) are listed too. Languages with an id but no name in the table above
// (Albanian, Urdu, Ukrainian, ...) are left out: their name is "unknown" either way.
constexpr std::pair<std::string_view, int> kLanguageIds[] = {
    {"ar", 1},  {"bg", 2},  {"ca", 3},  {"zh", 4},  {"cs", 5},  {"da", 6},  {"de", 7},  {"el", 8},
    {"en", 9},  {"es", 10}, {"fi", 11}, {"fr", 12}, {"he", 13}, {"iw", 13}, {"hu", 14}, {"is", 15},
    {"it", 16}, {"ja", 17}, {"ko", 18}, {"nl", 19}, {"no", 20}, {"nb", 20}, {"nn", 20}, {"pl", 21},
    {"pt", 22}, {"ro", 24}, {"ru", 25}, {"hr", 26}, {"sr", 26}, {"bs", 26}, {"sk", 27}, {"sv", 29},
    {"th", 30}, {"tr", 31}, {"id", 33}, {"in", 33}, {"be", 35}, {"sl", 36}, {"et", 37}, {"lv", 38},
    {"lt", 39}, {"fa", 41}, {"vi", 42}, {"eu", 45}, {"af", 54}, {"fo", 56},
};

// The language code of a locale name: what comes before the territory, codeset or modifier.
std::string_view languageCode(std::string_view locale) {
    return locale.substr(0, locale.find_first_of("_.@-"));
}

std::string_view firstSet(std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

} // namespace

std::string_view languageName(std::string_view locale) {
    const std::string_view code = languageCode(locale);
    if (code == "C" || code == "POSIX") return "ENGLISH";
    for (const auto& [iso, id] : kLanguageIds) {
        if (iso != code) continue;
        for (const auto& [known, name] : kNames)
            if (known == id) return name;
    }
    return "unknown";
}

std::string userLocaleName() {
    if (const std::string_view list = firstSet({"LANGUAGE"}); !list.empty())
        if (const std::string_view first = list.substr(0, list.find(':')); !first.empty())
            return std::string(first);
    if (const std::string_view locale = firstSet({"LC_ALL", "LC_MESSAGES", "LANG"});
        !locale.empty())
        return std::string(locale);
    return QLocale::system().name().toStdString();
}

} // namespace zov
