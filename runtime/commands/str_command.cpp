// str.sub(s, start, count)   str.left(s, count)   str.right(s, start)   str.len(s)   str.char(code)
// str.lower(s)   str.upper(s)   str.trim(s)        str.adjustlinebreaks(s)
// str.pos(s, search, case, start)
// str.posex(s, search, case, start, "" '' () {} [] <>)   (the last six: skip that structure)
// str.replace(s, old, new, case, all)                  str.wraptext(s, break, width)
//
// Positions are 0-based byte offsets. Starts and counts outside the text are clamped as each
// sub-command states; none of them reads outside its text.
#include "../dispatcher.h"
#include "../engine.h"
#include "../eval_int.h"
#include "../text_search.h"
#include "../text_wrap.h"
#include "language_commands.h"

#include <algorithm>
#include <string>

namespace zov {
namespace {

// Line break inserted by wraptext when its break text is empty: LF then CR.
constexpr std::string_view kDefaultWrapBreak = "\n\r";

std::string positionText(std::size_t position) {
    return std::to_string(position);
}

// A start or count argument with negative values read as 0.
std::size_t nonNegative(const Statement& statement, std::size_t i, int fallback) {
    return static_cast<std::size_t>(std::max(statement.args.integer(i, fallback), 0));
}

CommandResult sub(Engine&, Statement& statement) {
    const std::string& s = statement.args.text(0);
    const std::size_t start = nonNegative(statement, 1, 0);
    if (start > s.size()) return std::nullopt;
    return s.substr(start, nonNegative(statement, 2, 1));
}

CommandResult length(Engine&, Statement& statement) {
    return positionText(statement.args.text(0).size());
}

CommandResult charOf(Engine&, Statement& statement) {
    const int code = statement.args.integer(0, 0) & 255;
    if (code == 0) return std::string();
    return std::string(1, static_cast<char>(code));
}

CommandResult right(Engine&, Statement& statement) {
    const std::string& s = statement.args.text(0);
    const int start = statement.args.integer(1, 0);
    if (start < 0 || static_cast<std::size_t>(start) > s.size()) return s;
    return s.substr(static_cast<std::size_t>(start));
}

CommandResult left(Engine&, Statement& statement) {
    return statement.args.text(0).substr(0, nonNegative(statement, 1, 0));
}

template <char (*Map)(char)> CommandResult mapped(Engine&, Statement& statement) {
    std::string s = statement.args.text(0);
    std::transform(s.begin(), s.end(), s.begin(), Map);
    return s;
}

CommandResult trim(Engine&, Statement& statement) {
    const std::string& s = statement.args.text(0);
    const auto isControlOrBlank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    const auto first = std::find_if_not(s.begin(), s.end(), isControlOrBlank);
    const auto last =
        std::find_if_not(s.rbegin(), std::make_reverse_iterator(first), isControlOrBlank);
    return std::string(first, last.base());
}

// Reads the start of pos and posex: none when it is negative.
std::optional<std::size_t> searchStart(const Statement& statement) {
    const int start = statement.args.integer(3, 0);
    if (start < 0) return std::nullopt;
    return static_cast<std::size_t>(start);
}

CommandResult pos(Engine&, Statement& statement) {
    const auto start = searchStart(statement);
    if (!start) return std::nullopt;
    const auto found =
        findText(statement.args.text(0), statement.args.text(1), statement.args.flag(2), *start);
    if (!found) return std::nullopt;
    return positionText(*found);
}

// A structure error at position p gives -p ("0" at position 0).
CommandResult posex(Engine&, Statement& statement) {
    const auto start = searchStart(statement);
    if (!start) return std::nullopt;
    const SkippedStructures skip{statement.args.flag(4), statement.args.flag(5),
                                 statement.args.flag(6), statement.args.flag(7),
                                 statement.args.flag(8), statement.args.flag(9)};
    const StructuredMatch match = findOutsideStructures(
        statement.args.text(0), statement.args.text(1), statement.args.flag(2), *start, skip);
    switch (match.kind) {
    case StructuredMatch::Kind::found:
        return positionText(match.position);
    case StructuredMatch::Kind::unbalanced:
        return match.position == 0 ? "0" : "-" + positionText(match.position);
    case StructuredMatch::Kind::absent:
        break;
    }
    return std::nullopt;
}

// Matches do not overlap: the search goes on after each replaced occurrence.
CommandResult replace(Engine&, Statement& statement) {
    const std::string& s = statement.args.text(0);
    const std::string& old = statement.args.text(1);
    const bool caseSensitive = statement.args.flag(3);
    const bool all = !statement.args.text(4).starts_with('0');
    std::string replaced;
    std::size_t from = 0;
    while (auto found = findText(s, old, caseSensitive, from)) {
        replaced.append(s, from, *found - from).append(statement.args.text(2));
        from = *found + old.size();
        if (!all) break;
    }
    return replaced.append(s, from);
}

CommandResult adjustLineBreaks(Engine&, Statement& statement) {
    const std::string& s = statement.args.text(0);
    std::string adjusted;
    adjusted.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' || s[i] == '\n') {
            adjusted.append("\r\n");
            if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else {
            adjusted.push_back(s[i]);
        }
    }
    return adjusted;
}

CommandResult wrapTextCommand(Engine&, Statement& statement) {
    const std::string& breakText = statement.args.text(1);
    return wrapText(statement.args.text(0), breakText.empty() ? kDefaultWrapBreak : breakText,
                    statement.args.integer(2, 80));
}

constexpr CommandEntry kStrCommands[] = {
    {"sub", sub},
    {"len", length},
    {"char", charOf},
    {"right", right},
    {"left", left},
    {"lower", mapped<lowerAscii>},
    {"upper", mapped<upperAscii>},
    {"trim", trim},
    {"pos", pos},
    {"posex", posex},
    {"replace", replace},
    {"adjustlinebreaks", adjustLineBreaks},
    {"wraptext", wrapTextCommand},
};

} // namespace

CommandResult strCommand(Engine& engine, Statement& statement) {
    return dispatchSubCommand(engine, statement, kStrCommands);
}

} // namespace zov
