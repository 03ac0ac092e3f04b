/*
 * Tests the condition evaluator on texts that already hold the raw operator bytes, as they look
 * after substitution. evaluateConditionQuietly returns 1 or 0 for a result, -2 past a limit and -3
 * for a malformed text. evaluateCondition records an error for empty and malformed texts but not
 * for texts over the limit. The last test runs a script to show that substitution itself can bring
 * in operator bytes.
 */
#include "condition.h"
#include "run_loop.h"
#include "script_fixture.h"

#include <gtest/gtest.h>

namespace zov {
namespace {

class ConditionTest : public testing::ScriptFixture {};

// Condition text after substitution, in the fixture's notation plus the raw operator bytes.
constexpr char kAnd = '\x08', kOr = '\x09', kNe = '\x01', kLt = '\x02', kGt = '\x03', kEq = '\x04',
               kLe = '\x05', kGe = '\x06';

// Joins the parts; an operator goes in as a one-character view of its constant.
std::string cond(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const auto part : parts)
        text.append(part);
    return text;
}

TEST_F(ConditionTest, EvaluatesTermsLeftToRight) {
    struct Case {
        const char* name;
        std::string text;
        int expected; // the quiet result: 1, 0, -2 or -3
    };
    // 2499 characters is the longest term allowed; longTerm + "a" makes a term of 2500.
    const std::string longTerm(2499, 'a');
    std::string manyTerms = "1";
    // One term plus 23 ANDed terms makes 24, the most allowed.
    for (int i = 1; i < 24; ++i)
        manyTerms += std::string(1, kAnd) + "1";
    const Case cases[] = {
        {"numbers compare as numbers", cond({"10", {&kLt, 1}, "9"}), 0},
        {"arithmetic operands are computed", cond({"2*3", {&kEq, 1}, "6"}), 1},
        {"text ignores case", cond({"abc", {&kEq, 1}, "ABC"}), 1},
        {"text orders bytewise", cond({"abc", {&kLt, 1}, "abd"}), 1},
        {"blanks make text", cond({"3 + 4", {&kEq, 1}, "7"}), 0},
        {"not equal", cond({"a", {&kNe, 1}, "b"}), 1},
        {"greater", cond({"-1", {&kGt, 1}, "-2"}), 1},
        {"less or equal", cond({"5", {&kLe, 1}, "5"}), 1},
        {"greater or equal", cond({"b", {&kGe, 1}, "c"}), 0},
        {"no precedence between and and or", cond({"1", {&kOr, 1}, "0", {&kAnd, 1}, "0"}), 0},
        {"lone operand must be exactly 1", "1", 1},
        {"lone yes is false", "yes", 0},
        {"lone 2 is false", "2", 0},
        {"empty term is false", cond({"1", {&kAnd, 1}}), 0},
        {"two comparisons are malformed", cond({"1", {&kLt, 1}, "2", {&kLt, 1}, "3"}), -3},
        {"24 terms are fine", manyTerms, 1},
        {"25 terms exceed the limit", manyTerms + std::string(1, kAnd) + "1", -2},
        {"a term of 2499 characters is fine", longTerm.substr(0, 2497) + std::string(1, kEq) + "a",
         0},
        {"a term of 2500 characters exceeds the limit", longTerm + "a", -2},
    };
    // '10' < '9' gives 0 because both sides read as numbers. '3 + 4' holds blanks, so it compares
    // as text with '7' instead of being computed.
    for (const auto& c : cases)
        EXPECT_EQ(evaluateConditionQuietly(c.text), c.expected) << c.name;
}

TEST_F(ConditionTest, ReportsEmptyAndMalformedConditions) {
    const std::string message =
        "Cannot evaluate conditional expression. Check syntaxe and parenthesis.";
    EXPECT_FALSE(evaluateCondition(engine, ""));
    EXPECT_EQ(testing::errorFields(engine).at(2), message);
    // Cleared so that the next check sees only its own error.
    engine.errorRecord.clear();
    EXPECT_FALSE(evaluateCondition(engine, cond({"1", {&kLt, 1}, "2", {&kLt, 1}, "3"})));
    EXPECT_EQ(testing::errorFields(engine).at(2), message);
    engine.errorRecord.clear();
    std::string tooMany = "1";
    // One term plus 25 ORed terms makes 26, past the limit of 24.
    for (int i = 0; i < 25; ++i)
        tooMany += std::string(1, kOr) + "1";
    EXPECT_FALSE(evaluateCondition(engine, tooMany)); // over the limit: false, not reported
    EXPECT_EQ(engine.errorRecord, "");
}

TEST_F(ConditionTest, SubstitutedValuesCanSplitTheCondition) {
    // A variable holding a tab (the OR byte) splits the condition where it is substituted.
    load({"event.go()", "&r=s({~{&v}})", "event.end()"});
    // setElement stores the tab unchanged. Read as text, "0\t1" would be a lone operand that is
    // not exactly 1 and so would be false.
    engine.variables.setElement(engine.variables.findOrCreate("v"), 0, "0\t1");
    FireEvent(engine, "go", false, -1, false);
    EXPECT_EQ(var("r"), "1");
}

} // namespace
} // namespace zov
