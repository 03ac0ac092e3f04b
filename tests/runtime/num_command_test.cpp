/*
 * Checks the num.* commands through table rows of command name, arguments and expected result
 * text, run by expectRows from the command fixture. num.random is checked separately by repeated
 * draws. The rows trace the fallback for invalid text, truncation, results written in full beyond
 * 32 bits, colour packing and unpacking, and angle stepping.
 */
#include "command_rows.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace zov {
namespace {

using testing::CommandRow;

class NumCommandTest : public testing::CommandFixture {};

TEST_F(NumCommandTest, Table) {
    std::string tooManyTerms;
    // Builds 25 terms of 1 with a single byte between each pair, for the row that expects -2.
    for (int i = 0; i < 25; ++i)
        tooManyTerms += i == 0 ? "1"
                               : "\x08"
                                 "1";
    // Empty and invalid compute text give the same fallback. rgb packs 255,128,0 as 255 + 128*256
    // = 33023, and red and green take those bytes back out. changeangle moves the first angle
    // toward the second by the third, the short way round: 350 toward 10 by 5 crosses 0 to 355. At
    // exactly 180 apart it steps upward, and -725 wraps to 355. getdistance truncates: the root of
    // 2^63 is 3037000499.97.
    const CommandRow rows[] = {
        {"num.compute", {"2+x"}, "-2147483645"},
        {"num.compute", {""}, "-2147483645"},
        {"num.compute", {"7/2"}, "3"},
        {"num.compute", {"2147483647"}, "2147483647"},
        {"num.compute", {"0-2147483647"}, "-2147483648"},
        {"num.eval",
         {"abc\x04"
          "ABC"},
         "1"},
        {"num.eval",
         {"1\x09"
          "0\x08"
          "0"},
         "0"},
        {"num.eval",
         {"1\x02"
          "2\x02"
          "3"},
         "-3"},
        {"num.eval", {tooManyTerms}, "-2"},
        {"num.eval", {""}, "0"},
        {"num.abs", {"0-5"}, "5"},
        {"num.abs", {"x"}, "0"},
        // The one magnitude that 32 bits cannot hold is written in full, not wrapped.
        {"num.abs", {"-2147483648"}, "2147483648"},
        {"num.not", {"0"}, "1"},
        {"num.not", {"00"}, "1"},
        {"num.not", {"0abc"}, "1"},
        {"num.not", {"1"}, "0"},
        {"num.not", {""}, "0"},
        {"num.not", {"abc"}, "0"},
        {"num.sin", {"90", "100"}, "100"},
        // Truncated, not rounded: the sine of 30 degrees lies just below one half.
        {"num.sin", {"30", "100"}, "49"},
        {"num.sin", {"270"}, "-1"},
        {"num.sin", {"270", "-2147483648"}, "2147483648"},
        {"num.cos", {"60", "100"}, "50"},
        {"num.cos", {"180", "7"}, "-7"},
        {"num.cos", {"90", "100"}, "0"},
        {"num.rgb", {"255", "128", "0"}, "33023"},
        {"num.rgb", {"511", "-1", "1"}, "131071"},
        {"num.red", {"33023"}, "255"},
        {"num.green", {"33023"}, "128"},
        {"num.blue", {"65536"}, "1"},
        {"num.blue", {"-1"}, "255"},
        {"num.char", {"A"}, "65"},
        {"num.char", {"\xFF"}, "-1"},
        {"num.char",
         {"\x80"
          "a"},
         "-128"},
        {"num.char", {""}, "0"},
        {"num.random", {"5", "5"}, "5"},
        {"num.changeangle", {"350", "10", "5"}, "355"},
        {"num.changeangle", {"10", "350", "5"}, "5"},
        {"num.changeangle", {"0", "180", "10"}, "10"},
        {"num.changeangle", {"0", "181", "10"}, "350"},
        {"num.changeangle", {"-725", "0", "0"}, "355"},
        // -2147483648 - 1 is -2147483649, 129 degrees short of a whole number of turns.
        {"num.changeangle", {"-2147483648", "-2147483648", "-1"}, "231"},
        {"num.getdistance", {"0", "0", "3", "4"}, "5"},
        {"num.getdistance", {"1", "1", "1", "1"}, "0"},
        // Squares beyond 32 bits.
        {"num.getdistance", {"0", "0", "50000", "0"}, "50000"},
        {"num.getdistance", {"-2147483648", "-2147483648", "0", "0"}, "3037000499"},
        {"num.getangle", {"0", "0", "10", "0"}, "180"},
        {"num.getangle", {"0", "0", "0", "10"}, "180"},
        {"num.getangle", {"0", "0", "10", "20"}, "296"},
        {"num.getangle", {"0", "0", "-10", "20"}, "244"},
        {"num.nosuch", {"1"}, "<none>"},
    };
    expectRows(rows);
}

TEST_F(NumCommandTest, RandomStaysWithinItsBoundsAndReachesEveryValue) {
    struct Case {
        std::string_view low, high;
        long long lowest, highest; // the range the draws must stay in and, when small, fill
    };
    // Draws fall in low <= x < high. With reversed bounds the range starts at low and is as wide
    // as the gap, so 10,7 gives 10 to 12. Bounds 0,1 allow only 0.
    const Case cases[] = {
        {"0", "10", 0, 9},
        {"-3", "3", -3, 2},
        {"0", "1", 0, 0},
        // Reversed bounds: low <= x < low + (low - high).
        {"10", "7", 10, 12},
        // Bounds far apart; 2147483520 is the largest number arithmetic text holds exactly.
        {"-2147483648", "2147483520", -2147483648LL, 2147483519LL},
        {"2147483520", "-2147483648", 2147483520LL, 2147483520LL + 4294967168LL - 1},
    };
    for (const auto& c : cases) {
        std::set<long long> seen;
        const std::string_view args[] = {c.low, c.high};
        for (int draw = 0; draw < 300; ++draw) {
            const long long value = std::stoll(result("num.random", args));
            EXPECT_GE(value, c.lowest) << c.low << " " << c.high;
            EXPECT_LE(value, c.highest) << c.low << " " << c.high;
            seen.insert(value);
        }
        // A range of fewer than 20 values must be filled within 300 draws. Wider ranges must yield
        // more than 250 distinct values.
        if (c.highest - c.lowest < 20)
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.highest - c.lowest + 1))
                << c.low << " " << c.high;
        else
            EXPECT_GT(seen.size(), 250u) << c.low << " " << c.high;
    }
}

} // namespace
} // namespace zov
