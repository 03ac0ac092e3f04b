#include "evaluate.h"

#include "condition.h"
#include "control_bytes.h"
#include "dispatcher.h"
#include "engine.h"
#include "eval_int.h"
#include "messages.h"
#include "script_error.h"
#include "small_vector.h"
#include "variable_access.h"

#include <cstring>
#include <vector>

namespace zov {
namespace {

// The value of one sub-expression: a view of `storage`, or of the variable read.
std::optional<std::string_view> valueOf(Engine& engine, std::string_view inner,
                                        std::string& storage) {
    std::optional<std::string> result;
    if (!inner.empty() && inner[0] == bytes::kConditionMark)
        result = BoolToText(evaluateCondition(engine, inner.substr(1)));
    else if (!inner.empty() && inner[0] == bytes::kReferenceMark)
        return readVariableView(engine, inner.substr(1), storage);
    else
        result = SplitAndDispatch(engine, inner);
    if (!result) return std::nullopt;
    storage = std::move(*result);
    return std::string_view(storage);
}

} // namespace

std::optional<std::string> EvaluateLine(Engine& engine, std::string& buffer, bool dispatch) {
    const bool isLineBuffer = &buffer == &engine.lineBuffer;
    // Positions of the 0x0E bytes not yet closed. The text before the last substitution holds
    // no 0x0F, so scanning resumes there instead of at the start: the same pairs are found in
    // the same order as a scan from the start would find them.
    SmallVector<std::size_t, 32> opens;
    std::size_t pos = 0;
    long substitutions = 0;
    for (;;) {
        // memchr keeps long substituted values cheap to step over.
        const char* data = buffer.data();
        const auto* closeAt = static_cast<const char*>(
            std::memchr(data + pos, bytes::kSubClose, buffer.size() - pos));
        const std::size_t stop = closeAt ? static_cast<std::size_t>(closeAt - data) : buffer.size();
        while (const auto* openAt =
                   static_cast<const char*>(std::memchr(data + pos, bytes::kSubOpen, stop - pos))) {
            opens.push_back(static_cast<std::size_t>(openAt - data));
            pos = opens.back() + 1;
        }
        pos = stop;
        engine.subExpression.reset();
        if (opens.empty())
            break; // no sub-expression left, or a 0x0F without 0x0E: run the line as it is
        if (pos == buffer.size() || ++substitutions > kMaxSubstitutions) {
            ReportScriptError(engine, messages::kSyntax); // unclosed, or endless substitution
            return std::nullopt;
        }

        const std::size_t open = opens.back();
        opens.pop_back();
        const std::size_t close = pos;
        // A view is enough: every reader of the inner text copies what it needs before anything
        // can run a nested event over the buffer.
        const std::string_view inner = std::string_view(buffer).substr(open + 1, close - open - 1);
        const bool isStatement = inner.empty() || (inner[0] != bytes::kConditionMark &&
                                                   inner[0] != bytes::kReferenceMark);
        if (isStatement) engine.subExpression = SubExpressionPosition{open, close};
        const std::uint64_t generation = engine.lineBufferGeneration;

        std::string storage;
        const std::optional<std::string_view> value = valueOf(engine, inner, storage);
        if (engine.run.abort) {
            engine.run.abort = false;
            return std::nullopt;
        }
        // A nested event that ran meanwhile replaced the line: its text is gone, and the
        // interrupted run ends after this statement.
        if (isLineBuffer && generation != engine.lineBufferGeneration) return std::nullopt;

        const std::string_view text = value.value_or(std::string_view());
        if (buffer.size() - (close - open + 1) + text.size() > kLineBufferSize) {
            ReportScriptError(engine, messages::kSyntax);
            return std::nullopt;
        }
        buffer.replace(open, close - open + 1, text);
        pos = open;
    }
    if (!dispatch) return buffer;
    return SplitAndDispatch(engine, buffer);
}

namespace {

// Splits and runs the statement; `keyword` finds the entry of its first command word.
template <typename Keyword>
std::optional<std::string> splitAndRun(Engine& engine, std::string_view text, Keyword keyword) {
    StatementScope scope(engine.statements);
    Statement& statement = scope.statement();
    switch (splitStatement(text, statement.words, statement.args)) {
    case SplitResult::ok:
        break;
    case SplitResult::missingClose: {
        // The statement still runs, unless the error event ran and replaced it.
        const std::uint64_t generation = engine.lineBufferGeneration;
        ReportScriptError(engine, messages::kSyntax);
        if (generation != engine.lineBufferGeneration) return std::nullopt;
        break;
    }
    case SplitResult::tooManyWords:
    case SplitResult::tooManyArgs:
        ReportScriptError(engine, messages::kSyntax);
        return std::nullopt;
    }
    return Dispatch(engine, statement, keyword(statement));
}

} // namespace

std::optional<std::string> SplitAndDispatch(Engine& engine, std::string_view text) {
    return splitAndRun(engine, text, [&](const Statement& statement) {
        return engine.dispatcher.find(statement.words[0]);
    });
}

std::optional<std::string> SplitAndDispatch(Engine& engine, std::string_view text,
                                            const CommandEntry* keyword) {
    return splitAndRun(engine, text, [keyword](const Statement&) { return keyword; });
}

} // namespace zov
