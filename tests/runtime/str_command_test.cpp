#include "command_rows.h"

#include <gtest/gtest.h>
#include <string>

namespace zov {
namespace {

using testing::CommandRow;

class StrCommandTest : public testing::CommandFixture {};

TEST_F(StrCommandTest, CuttingAndMeasuring) {
    const CommandRow rows[] = {
        {"str.sub", {"hello", "1", "3"}, "ell"},
        {"str.sub", {"hello"}, "h"},
        {"str.sub", {"hello", "3", "99"}, "lo"},
        {"str.sub", {"hello", "-2", "2"}, "he"},
        {"str.sub", {"hello", "3", "-1"}, ""},
        {"str.sub", {"hello", "5"}, ""},
        {"str.sub", {"hello", "9"}, "<none>"},
        {"str.sub", {"hello", "2147483520", "2147483520"}, "<none>"},
        {"str.right", {"hello", "2"}, "llo"},
        {"str.right", {"hello", "5"}, ""},
        {"str.right", {"hello", "6"}, "hello"},
        {"str.right", {"hello", "-1"}, "hello"},
        {"str.left", {"hello", "2"}, "he"},
        {"str.left", {"hello", "9"}, "hello"},
        {"str.left", {"hello", "-3"}, ""},
        {"str.len", {"hello"}, "5"},
        {"str.len", {""}, "0"},
        {"str.char", {"65"}, "A"},
        {"str.char", {"321"}, "A"},
        {"str.char", {"-1"}, "\xFF"},
        {"str.char", {"256"}, ""},
        {"str.lower", {"AbC-\xC4z"}, "abc-\xC4z"},
        {"str.upper", {"AbC-\xE4z"}, "ABC-\xE4Z"},
        {"str.trim", {"\t\r\n  a b \x01"}, "a b"},
        {"str.trim", {" \x7F "}, "\x7F"},
        {"str.trim", {"   "}, ""},
        {"str.adjustlinebreaks", {"a\r\nb\rc\nd\n\re"}, "a\r\nb\r\nc\r\nd\r\n\r\ne"},
        {"str.adjustlinebreaks", {"\r\r\n\n"}, "\r\n\r\n\r\n"},
        {"str.nosuch", {"x"}, "<none>"},
    };
    expectRows(rows);
}

TEST_F(StrCommandTest, SearchingAndReplacing) {
    const CommandRow rows[] = {
        {"str.pos", {"Hello", "L", "0"}, "2"},
        {"str.pos", {"Hello", "L", "1"}, "<none>"},
        {"str.pos", {"hello", "l", "0", "3"}, "3"},
        {"str.pos", {"hello", "lo", "0", "4"}, "<none>"},
        {"str.pos", {"hello", "l", "0", "5"}, "<none>"},
        {"str.pos", {"hello", "l", "0", "6"}, "<none>"},
        {"str.pos", {"hello", "l", "0", "-1"}, "<none>"},
        {"str.pos", {"hello", "", "0"}, "<none>"},
        {"str.replace", {"aAa", "a", "b", "0", "1"}, "bbb"},
        {"str.replace", {"aAa", "a", "b", "0", "0"}, "bAa"},
        {"str.replace", {"aAa", "a", "b", "1"}, "bAb"},
        {"str.replace", {"aaa", "aa", "x", "1"}, "xa"},
        {"str.replace", {"abab", "ab", "ba", "1"}, "baba"},
        {"str.replace", {"abc", "b", "", "1"}, "ac"},
        {"str.replace", {"abc", "", "x", "1"}, "abc"},
        {"str.replace", {"abc", "z", "x", "1"}, "abc"},
    };
    expectRows(rows);
}

TEST_F(StrCommandTest, StructureAwareSearch) {
    // Flags after search, case and start: "" '' () {} [] <>.
    // Alternating kinds nest one structure inside another 100000 deep.
    std::string deep;
    for (int i = 0; i < 50000; ++i)
        deep += "([";
    const CommandRow rows[] = {
        {"str.posex", {"a(b,c),d", ","}, "3"},
        {"str.posex", {"a(b,c),d", ",", "0", "0", "0", "0", "1"}, "6"},
        {"str.posex", {"f(g(x,y),z),w", ",", "0", "0", "0", "0", "1"}, "11"},
        {"str.posex", {"\"a,b\",c", ",", "0", "0", "1"}, "5"},
        {"str.posex", {"'a,b',c", ",", "0", "0", "0", "1"}, "5"},
        {"str.posex", {"{a,[b,c]},d", ",", "0", "0", "0", "0", "0", "1", "1"}, "9"},
        {"str.posex", {"<a,b>,c", ",", "0", "0", "0", "0", "0", "0", "0", "1"}, "5"},
        // A quoted part hides its brackets and other quotes; brackets do not hide quotes.
        {"str.posex", {"\"(\",x", ",", "0", "0", "1", "0", "1"}, "3"},
        {"str.posex", {"\"don't\",x", ",", "0", "0", "1", "1"}, "7"},
        {"str.posex", {"(\")\"),x", ",", "0", "0", "1", "0", "1"}, "5"},
        // The search text is tested before a structure opens.
        {"str.posex", {"a(b)", "(", "0", "0", "0", "0", "1"}, "1"},
        {"str.posex", {"x(A)a", "A", "1", "0", "0", "0", "1"}, "<none>"},
        {"str.posex", {"x(A)a", "A", "0", "0", "0", "0", "1"}, "4"},
        {"str.posex", {"(a,b),c", ",", "0", "2", "0", "0", "1"}, "2"},
        {"str.posex", {"abc", "c", "0", "4"}, "<none>"},
        {"str.posex", {"abc", "", "0"}, "<none>"},
        // Structure errors: minus the position of the unclosed opener or the stray closer.
        {"str.posex", {"ab(c,d", ",", "0", "0", "0", "0", "1"}, "-2"},
        {"str.posex", {"a((b)", ",", "0", "0", "0", "0", "1"}, "-1"},
        {"str.posex", {"(a,b", ",", "0", "0", "0", "0", "1"}, "0"},
        {"str.posex", {"a\"b,c", ",", "0", "0", "1"}, "-1"},
        {"str.posex", {"a)b,c", ",", "0", "0", "0", "0", "1"}, "-1"},
        {"str.posex", {"(a,b),c", ",", "0", "4", "0", "0", "1"}, "-4"},
        {"str.posex", {"(a]b),c", ",", "0", "0", "0", "0", "1", "0", "1"}, "-2"},
        {"str.posex", {"(a{b),c", ",", "0", "0", "0", "0", "1", "1"}, "-4"},
        {"str.posex", {"<a<b>>,c", ",", "0", "0", "0", "0", "0", "0", "0", "1"}, "-2"},
        {"str.posex", {deep, ",", "0", "0", "0", "0", "1", "0", "1"}, "-99999"},
    };
    expectRows(rows);
}

TEST_F(StrCommandTest, WrapText) {
    const CommandRow rows[] = {
        {"str.wraptext", {"one two three four", "|", "9"}, "one two |three |four"},
        {"str.wraptext", {"one two three four", "|"}, "one two three four"},
        {"str.wraptext", {"one two", "", "3"}, "one \n\rtwo"},
        // No break text after a break that reaches the end.
        {"str.wraptext", {"one two ", "|", "3"}, "one |two "},
        // Blanks, commas, CR and LF after a break are dropped.
        {"str.wraptext", {"aaaa, \r\nbbb", "|", "3"}, "aaaa,|bbb"},
        // A word longer than the width stays whole.
        {"str.wraptext", {"abcdefghij klm", "|", "3"}, "abcdefghij |klm"},
        {"str.wraptext", {"abcdefghij", "|", "0"}, "abcdefghij"},
        // An existing break ends a line and restarts the column; none is added to it.
        {"str.wraptext", {"ab|  cd ef", "|", "80"}, "ab|cd ef"},
        {"str.wraptext", {"aaaa bbbb|cc dd ee", "|", "6"}, "aaaa |bbbb|cc dd |ee"},
        // Quoted runs are not broken, and the byte after a closing quote is kept.
        {"str.wraptext", {"say \"a b c d\" now", "|", "4"}, "say |\"a b c d\" |now"},
        {"str.wraptext", {"a 'b c|d' e", "|", "1"}, "a |'b c|d' |e"},
        {"str.wraptext", {"a \"b c d", "|", "1"}, "a |\"b c d"},
        // A lead byte keeps the byte after it, even a quote or a blank.
        {"str.wraptext", {"a \x81\" b c", "|", "1"}, "a |\x81\" |b |c"},
        {"str.wraptext", {"\x82 \x82 \x82 ", "|", "1"}, "\x82 \x82 \x82 "},
        {"str.wraptext", {"ab \x82", "|", "1"}, "ab |\x82"},
    };
    expectRows(rows);
}

} // namespace
} // namespace zov
