// The part of a statement before its arguments: the target and the command words.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zov::source {

struct StatementHead {
    bool hasTarget = false;
    std::string target;             // as written, without its "&" and "="
    std::vector<std::string> words; // lower case
    // The first byte of the arguments, just after the opening byte; npos when the statement
    // has no argument list.
    std::size_t argumentsStart = std::string::npos;
};

// Reads the target and the command words of a normalised line. When an "=" ends them it
// becomes the opening byte, and the closing byte is appended to `line`, so that "a = b" reads
// as "a(b)".
StatementHead readStatementHead(std::string& line);

} // namespace zov::source
