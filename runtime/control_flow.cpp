/*
 * Recognises the opening, middle and closing lines of if, while and for blocks by the leading
 * bytes of their code, and moves the current line forward to the matching end by counting nested
 * openings and closings. LoopStacks helpers shrink the loop stacks to a recorded depth and keep
 * for loops pointing at the right variable after one is removed.
 */
#include "control_flow.h"

#include "control_bytes.h"
#include "engine.h"

namespace zov {
namespace {

// Checks the length first, so a code text shorter than the word never matches.
bool startsWith(std::string_view code, std::size_t at, std::string_view word) {
    return code.size() >= at + word.size() && code.substr(at, word.size()) == word;
}

} // namespace

// Only shrinks: a depth above the current sizes leaves the stacks as they are.
void LoopStacks::closeAbove(LoopDepth depth) {
    if (whiles.size() > depth.whiles) whiles.resize(depth.whiles);
    if (fors.size() > depth.fors) fors.resize(depth.fors);
}

void LoopStacks::variableRemoved(int number) {
    for (ForLoop& loop : fors) {
        if (loop.variable == number)
            loop.variable = -1;
        else if (loop.variable > number)
            --loop.variable;
    }
}

// The words after "if" are looked for from offset 3, one byte past the name.
BlockLine ifLine(std::string_view code) {
    if (!startsWith(code, 0, "if")) return BlockLine::other;
    if (startsWith(code, 3, "end")) return BlockLine::closing;
    if (startsWith(code, 3, "else")) return BlockLine::middle;
    return BlockLine::opening;
}

BlockLine whileLine(std::string_view code) {
    if (!startsWith(code, 0, "while")) return BlockLine::other;
    if (startsWith(code, 6, "end")) return BlockLine::closing;
    // Only "while" followed directly by the opening byte starts a block; while.exit and other
    // words count as other.
    return code.size() > 5 && code[5] == bytes::kOpen ? BlockLine::opening : BlockLine::other;
}

BlockLine forLine(std::string_view code) {
    if (!startsWith(code, 0, "for")) return BlockLine::other;
    if (startsWith(code, 4, "next")) return BlockLine::closing;
    return code.size() > 3 && code[3] == bytes::kOpen ? BlockLine::opening : BlockLine::other;
}

BlockLine skipToBlockEnd(Engine& engine, BlockLine (*classify)(std::string_view),
                         bool stopAtMiddle) {
    int& line = engine.run.currentLine;
    const int lastExamined = engine.lines.count() - 2;
    int depth = 1;
    while (line < lastExamined) {
        ++line;
        switch (classify(engine.lines[line].code)) {
        case BlockLine::opening:
            ++depth;
            break;
        case BlockLine::middle:
            if (stopAtMiddle && depth == 1) return BlockLine::middle;
            break;
        case BlockLine::closing:
            if (--depth == 0) return BlockLine::closing;
            break;
        case BlockLine::other:
            break;
        }
    }
    return BlockLine::other;
}

} // namespace zov
