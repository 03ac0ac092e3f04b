// One statement split into its command words and its arguments.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace zov {

inline constexpr std::size_t kHeadWordCount = 6;
inline constexpr std::size_t kHeadWordLength = 31;
inline constexpr std::size_t kArgCount = 13;

using HeadWords = std::array<std::string, kHeadWordCount>;

// The arguments of the statement being run, with the typed readers every handler uses.
class Args {
public:
    std::string& operator[](std::size_t i) { return items_[i]; }
    const std::string& operator[](std::size_t i) const { return items_[i]; }

    // The raw text of argument i.
    const std::string& text(std::size_t i) const { return items_[i]; }
    // Argument i read as integer arithmetic text, or `fallback` when it is empty or invalid.
    int integer(std::size_t i, int fallback) const;
    // A switch argument: true when its first character is "1".
    bool flag(std::size_t i) const { return !items_[i].empty() && items_[i][0] == '1'; }

    // Hands argument i's storage over to the statement's result, for a value that is assigned
    // and not read again. Until the next clear, giveBackTaken can put it back.
    std::string take(std::size_t i);
    // Puts `value` back into the argument it was taken from and returns that argument; returns
    // `value` itself when nothing was taken.
    std::string& giveBackTaken(std::string& value);

    void clear();

private:
    static constexpr std::size_t kNoneTaken = kArgCount;

    std::array<std::string, kArgCount> items_;
    std::size_t taken_ = kNoneTaken;
};

enum class SplitResult {
    ok,
    missingClose, // the statement lacks its closing byte; still dispatched
    tooManyWords, // more than 6 command words, or one longer than 31 characters
    tooManyArgs,  // more than 13 arguments
};

// Splits `statement` into `words` and `args`, clearing the entries not filled.
SplitResult splitStatement(std::string_view statement, HeadWords& words, Args& args);

} // namespace zov
