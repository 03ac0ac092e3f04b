#include "inline_calls.h"

#include "control_bytes.h"
#include "source_bytes.h"

#include <utility>

namespace zov::source {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

// Bytes that join a letter to what stands before it, so that it cannot start a call.
constexpr std::string_view kJoiningBytes = "._&@:\x0E\x0B";

bool startsCandidate(std::string_view text, std::size_t pos) {
    const char c = text[pos];
    if (!isLetter(c) && c != '?') return false;
    if (pos == 0) return true;
    const char before = text[pos - 1];
    return !isLetterOrDigit(before) && kJoiningBytes.find(before) == std::string_view::npos;
}

// Answers, for every candidate of one text, where its call ends. Both lookups are prepared in
// one pass each, so that walking a long line stays linear.
class CallFinder {
public:
    // Quoted text is recognised from `start` on.
    CallFinder(std::string_view text, std::size_t start)
        : nextStop_(text.size() + 1, kNone), matchingClose_(text.size(), kNone) {
        std::vector<bool> quoted(text.size(), false);
        std::vector<std::size_t> openings;
        std::size_t pos = start;
        while (pos < text.size()) {
            const char c = text[pos];
            if (c == '"') {
                const std::size_t end = skipQuoted(text, pos);
                for (; pos < end; ++pos)
                    quoted[pos] = true;
                continue;
            }
            if (c == bytes::kOpen) {
                openings.push_back(pos);
            } else if (c == bytes::kClose && !openings.empty()) {
                matchingClose_[openings.back()] = pos;
                openings.pop_back();
            }
            ++pos;
        }
        for (std::size_t i = text.size(); i-- > start;) {
            const char c = text[i];
            const bool stop = c == ',' || c == bytes::kOpen || c == bytes::kClose;
            nextStop_[i] = stop && !quoted[i] ? i : nextStop_[i + 1];
        }
    }

    // The position of the closing byte of the call that starts at `candidate`, or kNone when
    // the candidate is plain text.
    std::size_t callEnd(std::string_view text, std::size_t candidate) const {
        const std::size_t stop = nextStop_[candidate];
        if (stop == kNone || text[stop] != bytes::kOpen) return kNone;
        return matchingClose_[stop];
    }

private:
    std::vector<std::size_t> nextStop_;
    std::vector<std::size_t> matchingClose_;
};

// Copies a call, dropping tabs outside its quoted text.
void appendCall(std::string& out, std::string_view call) {
    std::size_t pos = 0;
    while (pos < call.size()) {
        if (call[pos] == '"') {
            appendQuoted(out, call, pos);
            continue;
        }
        if (call[pos] != '\t') out.push_back(call[pos]);
        ++pos;
    }
}

// One walk over a text, wrapping every call whose candidate is not yet wrapped, inner calls
// included. True when it wrapped anything.
bool wrapCallsOnce(std::string& text) {
    const CallFinder finder(text, 0);
    std::string out;
    out.reserve(text.size() + 16);
    std::vector<std::size_t> pendingCloses; // innermost last
    bool wrapped = false;
    std::size_t pos = 0;
    const auto closeFinishedCalls = [&] {
        while (!pendingCloses.empty() && pos > pendingCloses.back()) {
            out.push_back(bytes::kSubClose);
            pendingCloses.pop_back();
        }
    };
    while (pos < text.size()) {
        if (text[pos] == '"') {
            appendQuoted(out, text, pos);
            closeFinishedCalls();
            continue;
        }
        if (startsCandidate(text, pos)) {
            const std::size_t end = finder.callEnd(text, pos);
            if (end != kNone) {
                out.push_back(bytes::kSubOpen);
                pendingCloses.push_back(end);
                wrapped = true;
            }
        }
        out.push_back(text[pos++]);
        closeFinishedCalls();
    }
    out.append(pendingCloses.size(), bytes::kSubClose);
    text = std::move(out);
    return wrapped;
}

} // namespace

std::vector<std::string> collectArguments(std::string_view line, std::size_t start) {
    const CallFinder finder(line, start);
    std::vector<std::string> arguments;
    std::string current;
    bool separated = false;
    std::ptrdiff_t depth = 1;
    std::size_t pos = start;
    while (pos < line.size()) {
        const char c = line[pos];
        if (c == '"') {
            appendQuoted(current, line, pos);
            continue;
        }
        if (c == bytes::kSubOpen) {
            // A sub-expression already in the source is copied through, lowered.
            const std::size_t close = line.find(bytes::kSubClose, pos);
            const std::size_t end = close == kNone ? line.size() : close + 1;
            for (; pos < end; ++pos)
                current.push_back(toLower(line[pos]));
            continue;
        }
        if (c == ',') {
            arguments.push_back(std::exchange(current, {}));
            separated = true;
            ++pos;
            continue;
        }
        if (c == ' ' || c == '\t') {
            ++pos;
            continue;
        }
        if (c == bytes::kOpen) {
            ++depth;
        } else if (c == bytes::kClose) {
            if (--depth == 0) break; // the closing byte of the statement
        } else if (startsCandidate(line, pos)) {
            const std::size_t end = finder.callEnd(line, pos);
            if (end != kNone) {
                current.push_back(bytes::kSubOpen);
                appendCall(current, line.substr(pos, end + 1 - pos));
                current.push_back(bytes::kSubClose);
                pos = end + 1;
                continue;
            }
        }
        current.push_back(c);
        ++pos;
    }
    if (separated || !current.empty()) arguments.push_back(std::move(current));
    return arguments;
}

void wrapNestedCalls(std::string& argument) {
    while (wrapCallsOnce(argument)) {
    }
}

} // namespace zov::source
