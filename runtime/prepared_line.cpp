// Compiled, `while(&i < 10 && &j > 0)` is
//
//     while 0x8F 0x0E 0x10 0x0E &i 0x0F 0x02 10 0x08 0x0E &j 0x0F 0x03 0 0x0F 0x90
//
// and is prepared into the pieces
//
//     [while 0x8F] [condition open] [ref i] [0x02 10 0x08] [ref j] [0x03 0] [condition end]
//     [0x90]
//
// Running it writes the pieces into the line buffer with each reference's value, evaluates the
// condition where it ends and puts its truth value in its place, exactly as the general path's
// substitutions leave the buffer, and then splits and dispatches the buffer as the general path
// does, with the keyword's entry already known. The values are read and checked first: a value
// holding a structural byte would be substituted again or split into arguments by the general
// path, and one that could make the line outgrow the line buffer would be reported by it; either
// sends the line the general way before anything has run.
#include "prepared_line.h"

#include "byte_classes.h"
#include "condition.h"
#include "dispatcher.h"
#include "engine.h"
#include "eval_int.h"
#include "evaluate.h"
#include "messages.h"
#include "script_error.h"
#include "small_vector.h"

#include <utility>

namespace zov {

int VariableLink::find(const VariableStore& variables, std::string_view name) {
    if (layout_ != variables.layout()) {
        number_ = variables.find(name);
        layout_ = variables.layout();
    }
    return number_;
}

int VariableLink::findOrCreate(VariableStore& variables, std::string_view name) {
    if (const int number = find(variables, name); number >= 0) return number;
    number_ = variables.findOrCreate(name);
    layout_ = variables.layout();
    return number_;
}

namespace {

using Kind = TemplatePiece::Kind;

// Cuts the statement into pieces; false when it has another shape than PreparedLine::pieces
// describes. `innerHead` receives the command words of the statement inside, if there is one.
bool cutIntoPieces(std::string_view code, std::vector<TemplatePiece>& pieces,
                   std::string_view& innerHead) {
    enum class Where { before, inside, after } where = Where::before;
    Kind closeKind = Kind::conditionClose;
    std::size_t literalStart = 0;
    std::size_t innerStart = 0;
    auto addLiteral = [&](std::size_t end) {
        if (end > literalStart)
            pieces.push_back({Kind::literal, code.substr(literalStart, end - literalStart)});
    };
    std::size_t pos = 0;
    while (pos < code.size()) {
        const char c = code[pos];
        if (c == bytes::kSubClose) {
            if (where != Where::inside) return false; // a stray end stops the substitutions
            addLiteral(pos);
            if (closeKind == Kind::statementClose) {
                const std::string_view inner = code.substr(innerStart, pos - innerStart);
                innerHead = inner.substr(0, inner.find(bytes::kOpen));
                if (innerHead.find(bytes::kSubOpen) != std::string_view::npos) return false;
            }
            pieces.push_back({closeKind, code.substr(pos, 1)});
            where = Where::after;
            literalStart = ++pos;
            continue;
        }
        if (c != bytes::kSubOpen) {
            ++pos;
            continue;
        }
        addLiteral(pos);
        const char mark = pos + 1 < code.size() ? code[pos + 1] : '\0';
        if (mark != bytes::kReferenceMark) {
            if (where != Where::before) return false;
            const bool condition = mark == bytes::kConditionMark;
            const std::size_t width = condition ? 2 : 1;
            pieces.push_back(
                {condition ? Kind::conditionOpen : Kind::statementOpen, code.substr(pos, width)});
            closeKind = condition ? Kind::conditionClose : Kind::statementClose;
            where = Where::inside;
            innerStart = literalStart = pos += width;
            continue;
        }
        const std::size_t close = code.find(bytes::kSubClose, pos + 1);
        if (close == std::string_view::npos || where == Where::after) return false;
        const std::string_view name = code.substr(pos + 2, close - pos - 2);
        if (!isPlainName(name)) return false;
        pieces.push_back({Kind::reference, name});
        literalStart = pos = close + 1;
    }
    addLiteral(code.size());
    return where != Where::inside;
}

bool isOpening(Kind kind) {
    return kind == Kind::conditionOpen || kind == Kind::statementOpen;
}

bool isClosing(Kind kind) {
    return kind == Kind::conditionClose || kind == Kind::statementClose;
}

// Cuts the literal pieces outside the sub-expression at the bytes that bound the statement's
// arguments: its opening byte, the separators after it, and its closing byte at the very end.
// False when the split would not come out clean (the general path reports that).
bool cutAtBounds(std::string_view code, std::vector<TemplatePiece>& pieces) {
    std::vector<TemplatePiece> cut;
    bool inside = false;
    bool argumentsOpen = false;
    std::size_t bounds = 0;
    for (const auto& piece : pieces) {
        inside = isOpening(piece.kind) || (inside && !isClosing(piece.kind));
        if (piece.kind != Kind::literal || inside) {
            cut.push_back(piece);
            continue;
        }
        const std::string_view text = piece.text;
        std::size_t start = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const bool last = text.data() + i == code.data() + code.size() - 1;
            const bool bound =
                argumentsOpen ? text[i] == bytes::kSeparator || (last && text[i] == bytes::kClose)
                              : text[i] == bytes::kOpen;
            if (!bound) continue;
            if (i > start) cut.push_back({Kind::literal, text.substr(start, i - start)});
            cut.push_back({Kind::bound, text.substr(i, 1)});
            argumentsOpen = true;
            ++bounds;
            start = i + 1;
        }
        if (start < text.size()) cut.push_back({Kind::literal, text.substr(start)});
    }
    const bool closed = !cut.empty() && cut.back().kind == Kind::bound &&
                        cut.back().text.data() == code.data() + code.size() - 1 &&
                        code.back() == bytes::kClose;
    if (!closed || bounds < 2 || bounds - 1 > kArgCount) return false;
    pieces = std::move(cut);
    return true;
}

// The lengths of the command words of a statement's head, as splitStatement cuts them; false
// when there are too many or one is too long.
bool measureWords(std::string_view head, std::array<unsigned char, kHeadWordCount>& lengths) {
    std::size_t start = 0;
    for (std::size_t word = 0; word < kHeadWordCount; ++word) {
        const std::size_t next = head.find(bytes::kSeparator, start);
        const std::size_t end = next == std::string_view::npos ? head.size() : next;
        if (end - start > kHeadWordLength) return false;
        lengths[word] = static_cast<unsigned char>(end - start);
        if (next == std::string_view::npos) return true;
        start = next + 1;
    }
    return false;
}

// The first command word of a statement's head.
std::string_view firstWord(std::string_view head) {
    return head.substr(0, head.find(bytes::kSeparator));
}

// The plain value of a reference, as the general path reads it: element 0, or the empty text.
std::string_view valueOf(const Engine& engine, const TemplatePiece& piece, VariableLink& link) {
    const int number = link.find(engine.variables, piece.text);
    if (number < 0) return {};
    const auto& elements = engine.variables[number].elements;
    return elements.empty() ? std::string_view() : std::string_view(elements.front());
}

} // namespace

PreparedLine prepareLine(const Dispatcher& dispatcher, const CodeLine& line) {
    PreparedLine prepared;
    if (line.malformed || line.appendsInPlace) return prepared;
    const std::string_view code = line.code;
    const std::string_view head = code.substr(0, code.find(bytes::kOpen));
    std::string_view innerHead;
    if (head.find_first_of("\x0E\x0F") != std::string_view::npos ||
        !cutIntoPieces(code, prepared.pieces, innerHead))
        return {};
    prepared.splitKnown = code.find(bytes::kOpen) != std::string_view::npos &&
                          measureWords(head, prepared.wordLengths) &&
                          cutAtBounds(code, prepared.pieces);
    prepared.head = head;
    for (const auto& piece : prepared.pieces)
        if (piece.kind == Kind::reference) prepared.variables.emplace_back();
    prepared.keyword = dispatcher.find(firstWord(head));
    prepared.innerKeyword = dispatcher.find(firstWord(innerHead));
    prepared.plainTarget = isPlainName(line.target);
    prepared.usable = true;
    return prepared;
}

namespace {

enum class Substituted {
    abandoned, // the line ends here, as the general path would abandon it
    plain,     // the line is ready to be split
    further,   // the value holds structural bytes: the general path substitutes or splits there
};

// Runs the sub-expression that stands between `open` and `close` in the line buffer, as the
// general path runs it, and puts its value in its place.
Substituted substitute(Engine& engine, const PreparedLine& line, std::size_t open,
                       std::size_t close, bool condition) {
    std::string& buffer = engine.lineBuffer;
    const std::string_view inner = std::string_view(buffer).substr(open + 1, close - open - 1);
    const std::uint64_t generation = engine.lineBufferGeneration;
    std::optional<std::string> value;
    if (condition) {
        value = BoolToText(evaluateCondition(engine, inner.substr(1)));
    } else {
        engine.subExpression = SubExpressionPosition{open, close};
        value = SplitAndDispatch(engine, inner, line.innerKeyword);
    }
    engine.subExpression.reset();
    if (engine.run.abort) {
        engine.run.abort = false;
        return Substituted::abandoned;
    }
    // A nested event that ran meanwhile (the "error" event) replaced the line.
    if (generation != engine.lineBufferGeneration) return Substituted::abandoned;
    const std::string_view text = value ? std::string_view(*value) : std::string_view();
    if (buffer.size() - (close - open + 1) + text.size() > kLineBufferSize) {
        ReportScriptError(engine, messages::kSyntax);
        return Substituted::abandoned;
    }
    buffer.replace(open, close - open + 1, text);
    return classesOf(text) & kStructural ? Substituted::further : Substituted::plain;
}

} // namespace

bool runPreparedLine(Engine& engine, PreparedLine& line, std::string_view code,
                     std::optional<std::string>& result) {
    // Nothing runs before the sub-expression, and no reference follows it: the values read here
    // are the ones the general path would substitute.
    SmallVector<std::string_view, 16> values;
    std::size_t size = code.size();
    for (const auto& piece : line.pieces) {
        if (piece.kind != Kind::reference) continue;
        const std::string_view value = valueOf(engine, piece, line.variables[values.size()]);
        if (classesOf(value) & kStructural) return false;
        size += value.size();
        values.push_back(value);
    }
    if (size > kLineBufferSize) return false;

    engine.setLineBuffer({});
    engine.subExpression.reset();
    std::string& buffer = engine.lineBuffer;
    std::size_t nextValue = 0;
    std::size_t open = 0;
    std::size_t close = 0;
    bool condition = false;
    SmallVector<std::size_t, kArgCount + 1> bounds; // where they stand in the line buffer
    for (const auto& piece : line.pieces) {
        if (isOpening(piece.kind)) {
            open = buffer.size();
            condition = piece.kind == Kind::conditionOpen;
        } else if (isClosing(piece.kind)) {
            close = buffer.size();
        } else if (piece.kind == Kind::bound) {
            bounds.push_back(buffer.size());
        }
        buffer.append(piece.kind == Kind::reference ? values[nextValue++] : piece.text);
    }
    if (close > open) {
        const std::size_t before = buffer.size();
        switch (substitute(engine, line, open, close, condition)) {
        case Substituted::abandoned:
            result.reset();
            return true;
        case Substituted::further:
            // Nothing before the value is left to substitute: the general path goes on from
            // the start of the line as it would from the value.
            result = EvaluateLine(engine, buffer, true);
            return true;
        case Substituted::plain:
            for (std::size_t i = 0; i < bounds.size(); ++i)
                if (bounds[i] > open) bounds[i] = bounds[i] + buffer.size() - before;
            break;
        }
    }
    if (!line.splitKnown) {
        result = SplitAndDispatch(engine, buffer, line.keyword);
        return true;
    }
    // What splitStatement makes of the line buffer, read off at the bounds.
    StatementScope scope(engine.statements);
    Statement& statement = scope.statement();
    // clear and append copy less than assign does for such short texts.
    for (std::size_t i = 0, start = 0; i < kHeadWordCount; start += line.wordLengths[i++] + 1) {
        statement.words[i].clear();
        if (line.wordLengths[i] > 0)
            statement.words[i].append(line.head, start, line.wordLengths[i]);
    }
    statement.args.clear();
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i)
        statement.args[i].append(buffer, bounds[i] + 1, bounds[i + 1] - bounds[i] - 1);
    result = Dispatch(engine, statement, line.keyword);
    return true;
}

} // namespace zov
