/*
 * Holds a statement's arguments and splits compiled statement text into head words and arguments.
 * take moves one argument's storage out into a result, and taken_ remembers which argument it was
 * so that giveBackTaken can move the storage back until clear resets it.
 */
#include "statement.h"

#include "control_bytes.h"
#include "eval_int.h"

#include <utility>

namespace zov {

int Args::integer(std::size_t i, int fallback) const {
    return EvalInt(items_[i], fallback);
}

std::string Args::take(std::size_t i) {
    taken_ = i;
    return std::move(items_[i]);
}

std::string& Args::giveBackTaken(std::string& value) {
    if (taken_ == kNoneTaken) return value;
    // std::exchange resets taken_, so a second call returns its value untouched.
    std::string& argument = items_[std::exchange(taken_, kNoneTaken)];
    argument = std::move(value);
    return argument;
}

void Args::clear() {
    for (auto& item : items_)
        item.clear();
    taken_ = kNoneTaken;
}

// For "s", kOpen, "x", kSeparator, "y", kClose the head gives words {"s"}, and the arguments are
// split at every kSeparator into "x" and "y" plus the closing byte, which the final pop_back
// removes.
SplitResult splitStatement(std::string_view statement, HeadWords& words, Args& args) {
    for (auto& word : words)
        word.clear();
    args.clear();

    const std::size_t open = statement.find(bytes::kOpen);
    const std::string_view head = statement.substr(0, open);
    std::size_t start = 0;
    for (std::size_t word = 0;; ++word) {
        if (word == kHeadWordCount) return SplitResult::tooManyWords;
        const std::size_t next = head.find(bytes::kSeparator, start);
        const std::size_t end = next == std::string_view::npos ? head.size() : next;
        if (end - start > kHeadWordLength) return SplitResult::tooManyWords;
        words[word].assign(head, start, end - start);
        if (next == std::string_view::npos) break;
        start = next + 1;
    }
    std::size_t pos = open == std::string_view::npos ? statement.size() : open + 1;

    // Every separator in the argument part separates arguments: there is no depth tracking.
    std::size_t arg = 0;
    bool anyCharacter = false;
    while (pos < statement.size()) {
        const std::size_t next = statement.find(bytes::kSeparator, pos);
        const std::size_t end = next == std::string_view::npos ? statement.size() : next;
        args[arg].assign(statement, pos, end - pos);
        anyCharacter = end > pos;
        if (next == std::string_view::npos) break;
        if (++arg == kArgCount) return SplitResult::tooManyArgs;
        pos = next + 1;
        anyCharacter = false;
    }
    // The last byte of the last argument is the statement's closing byte.
    if (!anyCharacter) return SplitResult::missingClose;
    args[arg].pop_back();
    return SplitResult::ok;
}

} // namespace zov
