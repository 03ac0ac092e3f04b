// Compiles arbitrary bytes as one source line and as a whole source file: nothing may crash,
// hang or read outside its buffers, and every result must have the shape the runtime expects.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "compile_source.h"
#include "compiler.h"

namespace {

bool knownCode(int code) {
    switch (code) {
    case zov::compile_code::kCompiled:
    case zov::compile_code::kUnclosedQuote:
    case zov::compile_code::kUnbalancedParentheses:
    case zov::compile_code::kMalformedIf:
    case zov::compile_code::kForWithoutArguments:
        return true;
    default:
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    const zov::CompileResult line = zov::compileLine(input);
    if (!knownCode(line.code))
        std::abort();
    if (line.code != zov::compile_code::kCompiled && !line.text.empty())
        std::abort();
    // Every compiled statement ends with its closing byte.
    if (!line.text.empty() && line.text.back() != '\x90')
        std::abort();

    const zov::CompiledSource file = zov::compileSource(input);
    if (file.error && !file.code.empty())
        std::abort();
    return 0;
}
