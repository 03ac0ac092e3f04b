/*
 * Checks EvalInt, which turns arithmetic text into an int and returns the given fallback for empty
 * or invalid text. IsNumberExpression, IntToText and plainValue are checked alongside it. The
 * cases trace the order of the operator passes, the grouping bytes, arithmetic in single
 * precision, and saturation at the ends of the int range.
 */
#include "eval_int.h"

#include <gtest/gtest.h>

namespace zov {
namespace {

struct EvalCase {
    const char* name;
    std::string text;
    int expected;
};

// Fallback passed to EvalInt, distinct from every computed result in the cases.
constexpr int kDefault = -777;

TEST(EvalInt, FollowsTheOperatorPasses) {
    // Multiplication is applied before division: 8/2*2 is 8/(2*2) = 2, and 10/4*2 is 10/8 = 1.25,
    // truncated to 1. Values stay fractional until the end, so 7/2+7/2 is 3.5+3.5 = 7. 16777217
    // needs 25 bits, so single precision holds it as 16777216. An invalid group adds the fallback
    // into the outer sum.
    const EvalCase cases[] = {
        {"empty gives the default", "", kDefault},
        {"product before sum", "2+3*4", 14},
        {"subtraction left to right", "10-2-3", 5},
        {"multiplication binds tighter than division", "8/2*2", 2},
        {"fractions survive the passes", "10/4*2", 1},
        {"truncates toward zero", "7/2", 3},
        {"halves add up", "7/2+7/2", 7},
        {"division by zero", "1/0", 0},
        {"unary minus", "-5+2", -3},
        {"minus after an operator", "5*-3", -15},
        {"subtracting a negative", "5--3", 8},
        {"minus does not toggle", "--3", -3},
        {"blanks are ignored", "3 + 4", 7},
        {"letters make it invalid", "12a", kDefault},
        {"parentheses group",
         "\x8F"
         "1+2\x90*3",
         9},
        {"digits continue a group",
         "\x8F"
         "2\x90"
         "3",
         23},
        {"single precision", "16777217", 16777216},
        {"negative truncation", "-7/2", -3},
        {"empty group takes the default", "\x8F\x90", kDefault},
        {"invalid group takes the default",
         "1+\x8F"
         "x\x90",
         1 + kDefault},
        {"unclosed group",
         "\x8F"
         "4+1",
         5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EvalInt(c.text, kDefault), c.expected) << c.name << ": " << c.text;
}

// Single precision rounds numbers near the ends of the range onto 2^31; results beyond the
// range keep their sign.
TEST(EvalInt, SaturatesAtTheEndsOfTheIntRange) {
    constexpr int kMax = 2147483647;
    constexpr int kMin = -2147483647 - 1;
    // Near 2^31, single-precision values are 128 apart. 2147483520 is exact, 2147483584 lies
    // halfway to 2^31 and rounds up to it under round-to-even, and any result reaching 2^31
    // saturates to kMax.
    const EvalCase cases[] = {
        {"largest int rounds up to 2^31", "2147483647", kMax},
        {"largest value held exactly", "2147483520", 2147483520},
        {"halfway rounds to 2^31", "2147483584", kMax},
        {"just below halfway rounds down", "2147483583", 2147483520},
        {"sum reaching 2^31", "2147483520+128", kMax},
        {"smallest int is held exactly", "-2147483648", kMin},
        {"below the smallest int", "0-2147483520-256", kMin},
        {"large product", "99999*99999*99999", kMax},
        {"large negative product", "0-99999*99999*99999", kMin},
        {"short form, large product", "9999999*9999999", kMax},
        {"short form, large negative product", "-9999999*9999999", kMin},
        {"product beyond single precision", "99999*99999*99999*99999*99999*99999*99999*99999",
         kMax},
        {"no number at all: infinity minus infinity",
         "99999*99999*99999*99999*99999*99999*99999*99999-99999*99999*99999*99999*99999*99999*"
         "99999*99999",
         kMin},
    };
    // The longest products overflow single precision to infinity and saturate. Infinity minus
    // infinity is NaN, which the case expects as kMin.
    for (const auto& c : cases)
        EXPECT_EQ(EvalInt(c.text, kDefault), c.expected) << c.name << ": " << c.text;
}

TEST(IsNumberExpression, AcceptsOnlyArithmeticText) {
    EXPECT_FALSE(IsNumberExpression(""));
    // EvalInt ignores blanks, yet blanks make the text fail this check. A lone minus and a decimal
    // point fail it too.
    EXPECT_FALSE(IsNumberExpression("3 + 4"));
    EXPECT_FALSE(IsNumberExpression("-"));
    EXPECT_TRUE(IsNumberExpression("-5"));
    EXPECT_TRUE(IsNumberExpression("007"));
    EXPECT_TRUE(IsNumberExpression("\x8F"
                                   "1+2\x90*3"));
    EXPECT_FALSE(IsNumberExpression("1.5"));
}

TEST(IntToText, FormatsTheWholeRange) {
    EXPECT_EQ(IntToText(0), "0");
    EXPECT_EQ(IntToText(-42), "-42");
    EXPECT_EQ(IntToText(2147483647), "2147483647");
    EXPECT_EQ(IntToText(-2147483647 - 1), "-2147483648");
    // plainValue rewrites number text in canonical form, 007 as 7, and returns text that fails the
    // number check unchanged.
    EXPECT_EQ(plainValue("007"), "7");
    EXPECT_EQ(plainValue("3 + 4"), "3 + 4");
}

} // namespace
} // namespace zov
