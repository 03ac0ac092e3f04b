/*
 * Checks how compiled code is loaded into the engine: line breaks and blanks, registering event
 * and function declarations, and reading a byte-inverted code file. It also checks that code over
 * kMaxCodeSize is refused and that declarations past kMaxEvents are ignored. Lines are built with
 * testing::compiled and loaded either as text through loadCodeText or from a file through
 * LoadCode.
 */
#include "line_store.h"
#include "load_code.h"
#include "script_fixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace zov {
namespace {

using testing::compiled;

class LoadCodeTest : public testing::ScriptFixture {};

TEST_F(LoadCodeTest, LineBreaksAndBlanksDoNotCount) {
    const std::string a = compiled("event.go()");
    const std::string b = compiled("&x=s(1)");
    const std::string c = compiled("event.end()");
    // CRLF, LF and a lone CR all end a line. Blank lines, spaces and \b around lines are dropped,
    // so every variant yields the same three lines.
    const std::string variants[] = {
        a + "\r\n" + b + "\r\n" + c,
        a + "\n" + b + "\n" + c + "\n",
        a + "\r" + b + "\r" + c,
        "\r\n  \b" + a + "\r\n\r\n   " + b + "\n\n\b\b" + c + "\r\n\r\n",
    };
    for (const auto& text : variants) {
        loadCodeText(engine, text);
        ASSERT_EQ(engine.lines.count(), 3);
        EXPECT_EQ(engine.lines[0].code, a);
        // The target of an assignment is stored apart from its code.
        EXPECT_EQ(engine.lines[1].target, "x");
        EXPECT_EQ(engine.lines[2].code, c);
        ASSERT_NE(engine.events.linesOf("go"), nullptr);
        // An event is registered as the list of its lines' indices.
        EXPECT_EQ(*engine.events.linesOf("go"), std::vector<int>{0});
    }
}

TEST_F(LoadCodeTest, RegistersEventsAndFunctions) {
    load({
        "event.mouse:click()", // 0
        "event.end()",         // 1
        "function.add(x,y)",   // 2
        "function.end()",      // 3
        "event.mouse:click()", // 4
        "event.exit()",        // 5
        "&r=event.later()",    // 6: a target prefix is skipped
        "function.add(z)",     // 7: the first declaration wins for calls
        "event=(x)",           // 8: one word only
    });
    // Each declaration of a name adds its line, in order. event.end and event.exit are not
    // registered, and a target prefix does not hide a declaration.
    EXPECT_EQ(*engine.events.linesOf("mouse:click"), (std::vector<int>{0, 4}));
    EXPECT_EQ(*engine.events.linesOf("later"), std::vector<int>{6});
    EXPECT_EQ(engine.events.linesOf("end"), nullptr);
    EXPECT_EQ(engine.events.linesOf("exit"), nullptr);
    // size counts declarations, not distinct names, and nameList ends each declaration with "--".
    EXPECT_EQ(engine.events.size(), 3u);
    EXPECT_EQ(engine.events.nameList(), "mouse:click--mouse:click--later--");
    EXPECT_EQ(engine.functions.find("add"), 2);
    EXPECT_EQ(engine.functions.find("end"), -1);
}

TEST_F(LoadCodeTest, ReadsTheInvertedFileAndTerminatesWithoutOne) {
    const auto path = std::filesystem::temp_directory_path() / "load_code_test.qexe";
    std::string data = compiled("event.go()") + "\r\n" + compiled("&x=s(7)");
    // The file holds the code with every byte inverted, and LoadCode turns the bytes back.
    invertBytes(data);
    std::ofstream(path, std::ios::binary) << data;
    ASSERT_TRUE(LoadCode(engine, path));
    EXPECT_EQ(engine.lines.count(), 2);
    EXPECT_EQ(engine.lines[1].code, compiled("s(7)"));
    EXPECT_FALSE(host.terminateRequested);
    std::filesystem::remove(path);

    // With the file removed, loading fails and the host is asked to terminate.
    EXPECT_FALSE(LoadCode(engine, path));
    EXPECT_TRUE(host.terminateRequested);
}

TEST_F(LoadCodeTest, CodeTooLargeIsRefusedAtStartUp) {
    loadCodeText(engine, compiled("event.go()") + "\r\n" + compiled("&x=s(7)"));
    ASSERT_EQ(engine.lines.count(), 2);

    // From text: nothing of the earlier code is left either.
    EXPECT_FALSE(loadCodeText(engine, std::string(kMaxCodeSize + 1, 's')));
    // Text one byte over kMaxCodeSize is refused, and the lines and events from the earlier load
    // are cleared.
    EXPECT_EQ(engine.lines.count(), 0);
    EXPECT_EQ(engine.events.linesOf("go"), nullptr);
    EXPECT_EQ(host.messages, std::vector<std::string>{"The code file is too large."});
    EXPECT_TRUE(host.terminateRequested);
    EXPECT_TRUE(engine.run.terminating);
    EXPECT_EQ(engine.run.exitStatus, 1);

    // From a file, refused by its size before it is read (a sparse file takes no room).
    const auto path = std::filesystem::temp_directory_path() / "load_code_too_large.qexe";
    std::ofstream(path, std::ios::binary) << "x";
    // Extends the one-byte file to one byte over the limit, so only its size triggers the refusal.
    std::filesystem::resize_file(path, kMaxCodeSize + 1);
    testing::TestHost otherHost;
    Engine other(otherHost, {});
    EXPECT_FALSE(LoadCode(other, path));
    EXPECT_EQ(other.lines.count(), 0);
    EXPECT_EQ(otherHost.messages, std::vector<std::string>{"The code file is too large."});
    EXPECT_EQ(other.run.exitStatus, 1);
    std::filesystem::remove(path);
}

TEST_F(LoadCodeTest, DeclarationsBeyondTheCapacityAreIgnored) {
    std::string text;
    // Writes kMaxEvents + 1 declarations, so the last one, e followed by kMaxEvents, falls past
    // the capacity.
    for (std::size_t i = 0; i <= kMaxEvents; ++i)
        text += compiled("event.e" + std::to_string(i) + "()") + "\n";
    loadCodeText(engine, text);
    EXPECT_EQ(engine.events.size(), kMaxEvents);
    EXPECT_EQ(engine.events.linesOf("e" + std::to_string(kMaxEvents)), nullptr);
    EXPECT_NE(engine.events.linesOf("e" + std::to_string(kMaxEvents - 1)), nullptr);
}

} // namespace
} // namespace zov
