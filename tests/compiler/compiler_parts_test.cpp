// The two transformations other parts of the engine rely on: reference wrapping and
// condition compiling.
#include "compiled_bytes.h"
#include "condition_compiling.h"
#include "reference_wrapping.h"

#include <gtest/gtest.h>
#include <string>

namespace zov {
namespace {

using namespace zov::test;

struct TextCase {
    const char* name;
    std::string input;
    std::string expected;
};

TEST(ReferenceWrapping, WrapsEachReference) {
    // Each & starts a reference wrapped in SUB and END, even straight after another. Name bytes
    // run on through letters, digits, _, : and @, and a final full stop is left outside. Text in
    // double quotes is skipped, but a double quote after an apostrophe opens no quote. An index's
    // own references are wrapped inside it, and an unclosed index still gets the outer END at the
    // end of the text.
    const TextCase cases[] = {
        {"sum with an indexed reference", "&a+&b[&i]",
         bytes({SUB, "&a", END, "+", SUB, "&b[", SUB, "&i", END, "]", END})},
        {"a further ampersand starts a new reference", "&a&b",
         bytes({SUB, "&a", END, SUB, "&b", END})},
        {"all name bytes", "&_p:x@1.", bytes({SUB, "&_p:x@1", END, "."})},
        {"whole array", "&list[]", bytes({SUB, "&list[]", END})},
        {"quoted text is left", "\"&a\"+&b", bytes({"\"&a\"+", SUB, "&b", END})},
        {"a quote after an apostrophe opens nothing", "'\"&a", bytes({"'\"", SUB, "&a", END})},
        {"lone ampersand", "x&", bytes({"x", SUB, "&", END})},
        {"unclosed index", "&a[&i", bytes({SUB, "&a[", SUB, "&i", END, END})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printable(source::wrapReferences(c.input)), printable(c.expected)) << c.name;
}

TEST(ReferenceWrapping, TargetKeepsItsClosingBracketOutside) {
    // wrapTarget wraps only references inside the target and leaves the target's own name and
    // closing bracket unwrapped. A name with no & comes back unchanged.
    EXPECT_EQ(printable(source::wrapTarget("list[&i]")),
              printable(bytes({"list[", SUB, "&i", END, "]"})));
    EXPECT_EQ(printable(source::wrapTarget("a&b")), printable(bytes({"a", SUB, "&b", END})));
    EXPECT_EQ(source::wrapTarget("total"), "total");
}

TEST(ConditionCompiling, ReplacesOperatorsInOrder) {
    // Each operator is replaced throughout the text before the next is tried. So in a<>=b the >=
    // is replaced first, the <> it overlapped is gone, and the lone < is replaced after. The
    // result sits between SUB COND and END, even for an empty condition.
    const TextCase cases[] = {
        {"less or equal is one byte", "a<=b", bytes({SUB, COND, "a", "\x05", "b", END})},
        {"greater or equal", "a>=b", bytes({SUB, COND, "a", "\x06", "b", END})},
        {"two spellings of not equal", "a<>b||c!=d",
         bytes({SUB, COND, "a", "\x01", "b", "\x09", "c", "\x01", "d", END})},
        {"double and single equals", "a==b&&c=d",
         bytes({SUB, COND, "a", "\x04", "b", "\x08", "c", "\x04", "d", END})},
        {"each operator replaced over the whole text before the next", "a<>=b",
         bytes({SUB, COND, "a", "\x02", "\x06", "b", END})},
        {"quoted operators stay", "\"a<b\"=x", bytes({SUB, COND, "\"a<b\"", "\x04", "x", END})},
        {"empty condition", "", bytes({SUB, COND, END})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printable(source::compileCondition(c.input)), printable(c.expected)) << c.name;
}

} // namespace
} // namespace zov
