/*
 * Splits source text into lines and compiles each with compileLine, appending every non-empty
 * result followed by CR LF. The first line that fails, or compiles longer than kMaxCodeLineLength,
 * stops the work and is returned as the error with the code emptied.
 */
#include "compile_source.h"

#include "compiler.h"
#include "line_store.h"

#include <string>

namespace zov {

namespace {

std::string tooLongMessage() {
    return "compiled line is longer than " + std::to_string(kMaxCodeLineLength) +
           " bytes, the most a code file line may hold";
}

} // namespace

CompiledSource compileSource(std::string_view source) {
    CompiledSource result;
    std::size_t lineNumber = 0;
    std::size_t pos = 0;
    while (pos < source.size()) {
        const std::size_t breakAt = source.find_first_of("\r\n", pos);
        const std::size_t end = breakAt == std::string_view::npos ? source.size() : breakAt;
        const std::string_view line = source.substr(pos, end - pos);
        pos = end;
        if (pos < source.size()) pos += source.substr(pos, 2) == "\r\n" ? 2 : 1;
        ++lineNumber;

        const CompileResult compiled = compileLine(line);
        if (compiled.code != compile_code::kCompiled) {
            result.error = {lineNumber, std::string(describeCompileCode(compiled.code)), line};
        } else if (compiled.text.size() > kMaxCodeLineLength) {
            result.error = {lineNumber, tooLongMessage(), line};
        }
        if (result.error) {
            result.code.clear();
            return result;
        }
        if (!compiled.text.empty()) result.code.append(compiled.text).append("\r\n");
    }
    return result;
}

} // namespace zov
