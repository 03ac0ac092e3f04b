// Loops and conditionals have no blocks in compiled code: an opening statement and its end are
// separate lines, matched by scanning the code texts by their leading bytes.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace zov {

class Engine;

inline constexpr std::size_t kMaxOpenWhiles = 2999;
inline constexpr std::size_t kMaxOpenFors = 3000;

struct ForLoop {
    int line;
    int end;
    int step;
    int current;
    int variable; // variable number of the loop variable; -1 once the script freed it
};

// How many loops of each kind were open at some moment.
struct LoopDepth {
    std::size_t whiles = 0;
    std::size_t fors = 0;
};

// The open loops of the engine. A function call and an event record the depth at their start:
// the loops they leave open when they end are closed with them, so that a return from inside a
// loop never hands the caller's while.end or for.next to the function's loop.
struct LoopStacks {
    std::vector<int> whiles; // line numbers of the while statements
    std::vector<ForLoop> fors;
    int ifNesting = 0;

    LoopDepth depth() const { return {whiles.size(), fors.size()}; }
    // Closes the loops opened since `depth` was taken.
    void closeAbove(LoopDepth depth);
    // The variable `number` was removed and the ones after it moved down one number: each loop
    // keeps counting into its own variable, and into none once its variable is gone.
    void variableRemoved(int number);
};

// What a line is to the skip searches: an opening statement, a middle one or an end.
enum class BlockLine { other, opening, middle, closing };

BlockLine ifLine(std::string_view code);    // if( ... ) / if.else / if.end
BlockLine whileLine(std::string_view code); // while( ... ) / while.end
BlockLine forLine(std::string_view code);   // for( ... ) / for.next

// Moves the current line forward to the line that closes the block open at the current line
// (count starting at 1: openings add one, closings subtract one). With `stopAtMiddle`, a middle
// line met at count 1 also ends the search. Never examines the last line of the code; when no
// match is found the current line stays at the line before the last. Returns the kind of line
// found, or BlockLine::other when none was.
BlockLine skipToBlockEnd(Engine& engine, BlockLine (*classify)(std::string_view),
                         bool stopAtMiddle);

} // namespace zov
