// Compiling a source line kept in a script variable, in place.
#include "compiled_bytes.h"
#include "compiler.h"
#include "dispatcher.h"
#include "engine.h"

#include <gtest/gtest.h>
#include <string>

namespace zov {
namespace {

using namespace zov::test;

// Host stub with the clock fixed at 0 and every message answered with 1 without being shown.
class SilentHost : public Host {
public:
    std::uint32_t tickCount() override { return 0; }
    int showMessage(const std::string&) override { return 1; }
};

class CompileVariable : public ::testing::Test {
protected:
    // findOrCreate makes the variable if it is absent, so tests can fill an array before calling
    // Compile.
    std::vector<std::string>& elements(std::string_view name) {
        return engine.variables[engine.variables.findOrCreate(name)].elements;
    }

    SilentHost host;
    // Compile is called directly, not through a script, so only the language commands are
    // registered.
    Engine engine{host, languageCommands()};
};

TEST_F(CompileVariable, ReplacesTheElementWithItsCompiledText) {
    elements("src") = {"// first", "window.left = 5"};
    EXPECT_EQ(Compile(engine, "src", 1), compile_code::kCompiled);
    EXPECT_EQ(printable(elements("src")[1]),
              printable(bytes({"window", SEP, "left", OPEN, "5", CLOSE})));
    EXPECT_EQ(elements("src")[0], "// first");
}

TEST_F(CompileVariable, KeepsTheSourceWhenNothingIsCompiled) {
    elements("src") = {"// only a comment", "&x = \"open", "for"};
    // A comment-only element reports kCompiled yet keeps its text, and the two failures leave
    // theirs unchanged.
    EXPECT_EQ(Compile(engine, "src", 0), compile_code::kCompiled);
    EXPECT_EQ(Compile(engine, "src", 1), compile_code::kUnclosedQuote);
    EXPECT_EQ(Compile(engine, "src", 2), compile_code::kForWithoutArguments);
    EXPECT_EQ(elements("src"),
              (std::vector<std::string>{"// only a comment", "&x = \"open", "for"}));
}

TEST_F(CompileVariable, NamesAreExactAndMissingElementsAreNotCreated) {
    elements("src") = {"f(1)"};
    // Names are matched exactly, so SRC is not src. An index past the end, 5, or below zero, -1,
    // still reports kCompiled and adds no element.
    EXPECT_EQ(Compile(engine, "SRC", 0), compile_code::kNoVariable);
    EXPECT_EQ(Compile(engine, "src", 5), compile_code::kCompiled);
    EXPECT_EQ(Compile(engine, "src", -1), compile_code::kCompiled);
    EXPECT_EQ(elements("src"), std::vector<std::string>{"f(1)"});
}

} // namespace
} // namespace zov
