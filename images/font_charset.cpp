/*
 * Maps the charset names and numbers of scripts through one table that also gives the Qt writing
 * system for each set. charsetNamed searches the table by name and applyCharset by number. Where
 * two names share a number, as hangeul and hangul do, applyCharset uses the first matching entry.
 */
#include "font_charset.h"

#include "eval_int.h"
#include "text_compare.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <string>

namespace zov {
namespace {

struct Charset {
    std::string_view name;
    int number;
    QFontDatabase::WritingSystem writingSystem; // Any: the font's own choice
};

constexpr Charset kCharsets[] = {
    {"ansi", 0, QFontDatabase::Latin},
    {"default", 1, QFontDatabase::Any},
    {"symbol", 2, QFontDatabase::Symbol},
    {"mac", 77, QFontDatabase::Any},
    {"shiftjis", 128, QFontDatabase::Japanese},
    {"hangeul", 129, QFontDatabase::Korean},
    {"hangul", 129, QFontDatabase::Korean},
    {"johab", 130, QFontDatabase::Korean},
    {"gb2312", 134, QFontDatabase::SimplifiedChinese},
    {"chinesebig5", 136, QFontDatabase::TraditionalChinese},
    {"greek", 161, QFontDatabase::Greek},
    {"turkish", 162, QFontDatabase::Latin},
    {"vietnamese", 163, QFontDatabase::Vietnamese},
    {"hebrew", 177, QFontDatabase::Hebrew},
    {"arabic", 178, QFontDatabase::Arabic},
    {"baltic", 186, QFontDatabase::Latin},
    {"russian", 204, QFontDatabase::Cyrillic},
    {"thai", 222, QFontDatabase::Thai},
    {"easteurope", 238, QFontDatabase::Latin},
    {"oem", 255, QFontDatabase::Any},
};

constexpr std::string_view kSuffix = "_charset";

} // namespace

std::optional<int> charsetNamed(std::string_view name) {
    // Numeric text is evaluated, not looked up, so numbers that are not in the table are accepted
    // as they are.
    if (IsNumberExpression(name)) return EvalInt(name, 1);
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), lowerAscii);
    // Only one suffix is cut: "Russian_Charset" becomes "russian".
    if (lower.ends_with(kSuffix)) lower.resize(lower.size() - kSuffix.size());
    for (const auto& charset : kCharsets)
        if (charset.name == lower) return charset.number;
    return std::nullopt;
}

void applyCharset(QFont& font, int charset) {
    // A number that is not in the table leaves the font unchanged.
    for (const auto& entry : kCharsets) {
        if (entry.number != charset) continue;
        if (entry.writingSystem == QFontDatabase::Any) return;
        // QFontInfo gives the family actually matched, which may differ from the family requested.
        const QString family = QFontInfo(font).family();
        if (QFontDatabase::writingSystems(family).contains(entry.writingSystem)) return;
        const QStringList families = QFontDatabase::families(entry.writingSystem);
        // When no installed family has that writing system, the font keeps its family.
        if (!families.isEmpty()) font.setFamily(families.front());
        return;
    }
}

} // namespace zov
