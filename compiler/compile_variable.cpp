// zov.code.compile(name, index): compiles a source line kept in a script variable in place.
#include "compiler.h"
#include "engine.h"

#include <cstddef>

namespace zov {

int Compile(Engine& engine, std::string_view variableName, int index) {
    const int number = engine.variables.find(variableName);
    if (number < 0) return compile_code::kNoVariable;
    auto& elements = engine.variables[number].elements;
    // An element that does not exist holds no source: nothing to compile, nothing created.
    if (index < 0 || static_cast<std::size_t>(index) >= elements.size())
        return compile_code::kCompiled;
    CompileResult result = compileLine(elements[static_cast<std::size_t>(index)]);
    if (result.code == compile_code::kCompiled && !result.text.empty())
        elements[static_cast<std::size_t>(index)] = std::move(result.text);
    return result.code;
}

} // namespace zov
