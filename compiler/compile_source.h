// A whole source file compiled line by line into the text of a code file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zov {

struct SourceLineError {
    std::size_t lineNumber; // from 1
    std::string message;
    std::string_view line; // the source line, without its line break
};

struct CompiledSource {
    // The compiled lines, each followed by CR LF, so that code files can be appended to one
    // another. Not yet inverted.
    std::string code;
    std::optional<SourceLineError> error; // the first line that failed; code is then empty
};

// Source lines end at CR LF, LF or CR. Blank and comment-only lines produce nothing.
CompiledSource compileSource(std::string_view source);

} // namespace zov
