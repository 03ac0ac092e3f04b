// The author's tool run as a program: the golden code file, error reports, usage errors, and
// that a failed run leaves no output behind.
#include "compiled_bytes.h"
#include "tool_runner.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zov {
namespace {

namespace fs = std::filesystem;
using namespace zov::test;

// Folder holding examples.q and its golden examples.qexe, fixed when the tests are built.
const fs::path kGoldenDir = ZOV_GOLDEN_DIR;

// The code file shown one compiled line per row, control bytes spelled out.
std::string decodedLines(std::string code) {
    std::string out;
    // Each stored byte is the bitwise complement of the one it stands for, so every byte is
    // inverted back before line breaks are looked for.
    for (char& c : code)
        c = static_cast<char>(~static_cast<unsigned char>(c));
    std::size_t pos = 0;
    while (pos < code.size()) {
        // A last piece without CR LF runs to the end: find gives npos, min clamps it to size, and
        // pos then passes size, which ends the loop. An empty code file gives an empty listing.
        const std::size_t end = std::min(code.find("\r\n", pos), code.size());
        out += printable(code.substr(pos, end - pos)) + "\n";
        // Steps over the two bytes of the CR LF.
        pos = end + 2;
    }
    return out;
}

class ZovTool : public ToolTest {};

// ZOV_REGENERATE_GOLDEN=1 rewrites the golden code file from the current tool instead of
// checking it; review the change with the decoded listing this test prints on a mismatch.
TEST_F(ZovTool, CompilesTheExamplesToTheGoldenCodeFile) {
    // The golden source is given by absolute path, while the output lands in the test folder.
    const RunResult result =
        run({"compile", (kGoldenDir / "examples.q").string(), "-o", "examples.qexe"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const std::string produced = readFile(dir / "examples.qexe");
    const char* regenerate = std::getenv("ZOV_REGENERATE_GOLDEN");
    // Only the exact value "1" regenerates. The new file is copied over the golden one and the
    // test is skipped rather than passed.
    if (regenerate != nullptr && std::string(regenerate) == "1") {
        fs::copy_file(dir / "examples.qexe", kGoldenDir / "examples.qexe",
                      fs::copy_options::overwrite_existing);
        GTEST_SKIP() << "golden file regenerated";
    }
    const std::string golden = readFile(kGoldenDir / "examples.qexe");
    // readFile gives an empty string when the golden file is missing, so this stops a comparison
    // against nothing.
    ASSERT_FALSE(golden.empty());
    // The listing shows what changed; the byte check also sees the line breaks.
    EXPECT_EQ(decodedLines(produced), decodedLines(golden));
    EXPECT_TRUE(produced == golden) << "the code files differ";
}

TEST_F(ZovTool, DefaultOutputIsTheSourceNameWithTheCodeExtension) {
    writeFile(dir / "hello.q", "window.left = 5\n");
    ASSERT_EQ(run({"compile", "hello.q"}).status, 0);
    // With no -o the code goes beside the source as hello.qexe; the listing holds one line with
    // its control bytes spelled out.
    EXPECT_EQ(decodedLines(readFile(dir / "hello.qexe")), "window<8E>left<8F>5<90>\n");
}

TEST_F(ZovTool, ReportsTheFailingLineAndWritesNothing) {
    struct ErrorCase {
        const char* name;
        std::string source;
        std::string message;
    };
    // CR LF endings count as line ends and are left out of the shown line, and a blank line still
    // counts, so the third line is reported. The last case cuts the shown line to 200 characters,
    // the six of &x = " plus 194 letters, followed by "...".
    const ErrorCase cases[] = {
        {"unclosed quote", "ok(1)\n&x = \"abc\n",
         "bad.q:2: error: unclosed double quote\n    &x = \"abc\n"},
        {"unbalanced parentheses, CR LF lines", "ok(1)\r\n\r\nwindow.create(a\r\n",
         "bad.q:3: error: unbalanced parentheses\n    window.create(a\n"},
        {"malformed if", "if.x(1, 2)",
         "bad.q:1: error: malformed if: an if.WORD other than if.else or if.end takes exactly "
         "one argument\n    if.x(1, 2)\n"},
        {"for without arguments", "// loop\nfor\n",
         "bad.q:2: error: for without arguments\n    for\n"},
        {"a long line is shown cut", "&x = \"" + std::string(300, 'a'),
         "bad.q:1: error: unclosed double quote\n    &x = \"" + std::string(194, 'a') + "...\n"},
    };
    for (const auto& c : cases) {
        writeFile(dir / "bad.q", c.source);
        const RunResult result = run({"compile", "bad.q", "-o", "bad.qexe"});
        EXPECT_EQ(result.status, 1) << c.name;
        EXPECT_EQ(result.err, c.message) << c.name;
        // Only the source remains, so a failed compile writes neither bad.qexe nor any temporary
        // file.
        EXPECT_EQ(files(), std::vector<std::string>{"bad.q"}) << c.name;
    }
}

TEST_F(ZovTool, FailureLeavesAnExistingCodeFileAlone) {
    writeFile(dir / "good.q", "window.left = 5\n");
    ASSERT_EQ(run({"compile", "good.q", "-o", "code.qexe"}).status, 0);
    const std::string before = readFile(dir / "code.qexe");

    writeFile(dir / "good.q", "window.left = 5\nwindow.create(\n");
    EXPECT_EQ(run({"compile", "good.q", "-o", "code.qexe"}).status, 1);
    // The earlier code file survives a failed compile into the same name.
    EXPECT_EQ(readFile(dir / "code.qexe"), before);

    // An output that cannot be written (a folder stands in its place) leaves no temporary file.
    fs::create_directory(dir / "taken.qexe");
    // The file inside keeps the folder non-empty, so the output name stays taken by a folder.
    writeFile(dir / "taken.qexe" / "keep", "x");
    writeFile(dir / "good.q", "window.left = 5\n");
    const RunResult result = run({"compile", "good.q", "-o", "taken.qexe"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("taken.qexe"), std::string::npos) << result.err;
    // No temporary file is left behind, and the folder is still there.
    EXPECT_EQ(files(), (std::vector<std::string>{"code.qexe", "good.q", "taken.qexe"}));
}

// A FIFO named as the output is written into, not replaced by a file; one nobody reads is a
// failure at once, not a wait.
TEST_F(ZovTool, OutputIntoAFifo) {
    writeFile(dir / "good.q", "window.left = 5\n");
    // file.qexe is the reference that the bytes read from the FIFO are compared with.
    ASSERT_EQ(run({"compile", "good.q", "-o", "file.qexe"}).status, 0);
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const RunResult unread = run({"compile", "good.q", "-o", "fifo"});
    EXPECT_EQ(unread.status, 1);
    EXPECT_NE(unread.err.find("fifo"), std::string::npos) << unread.err;

    // Opened non-blocking so the open returns at once without a writer; holding the read end open
    // is what lets the next compile write.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(run({"compile", "good.q", "-o", "fifo"}).status, 0);
    std::string received(4096, '\0');
    // A single read of up to 4096 bytes, made after the tool has exited; a negative result becomes
    // an empty string.
    const ssize_t got = ::read(reader, received.data(), received.size());
    received.resize(static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    ::close(reader);
    EXPECT_EQ(received, readFile(dir / "file.qexe"));
    EXPECT_TRUE(fs::is_fifo(fifo));
    // The FIFO is not replaced, and no other file is made.
    EXPECT_EQ(files(), (std::vector<std::string>{"fifo", "file.qexe", "good.q"}));
}

TEST_F(ZovTool, MissingSourceIsAFailure) {
    const RunResult result = run({"compile", "absent.q", "-o", "out.qexe"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("absent.q"), std::string::npos);
    // A missing source leaves the folder empty.
    EXPECT_TRUE(files().empty());
}

TEST_F(ZovTool, CommandLineMistakesGiveUsageAndStatusTwo) {
    writeFile(dir / "a.q", "f(1)\n");
    const std::vector<std::vector<std::string>> mistakes = {
        {},
        {"frobnicate"},
        {"--verbose"},
        {"compile"},
        {"compile", "a.q", "-x"},
        {"compile", "a.q", "-o"},
        {"compile", "a.q", "b.q"},
    };
    for (const auto& args : mistakes) {
        const RunResult result = run(args);
        std::string shown;
        // Joins the arguments to name the failing row; the empty row shows as an empty string.
        for (const auto& arg : args)
            shown += arg + " ";
        EXPECT_EQ(result.status, 2) << shown;
        EXPECT_NE(result.err.find("usage: zov"), std::string::npos) << shown;
    }
    // Only a.q remains, so no mistake writes a code file.
    EXPECT_EQ(files(), std::vector<std::string>{"a.q"});
}

TEST_F(ZovTool, HelpGoesToStandardOutput) {
    for (const auto& args : {std::vector<std::string>{"--help"}, {"compile", "--help"}}) {
        const RunResult result = run(args);
        EXPECT_EQ(result.status, 0);
        EXPECT_NE(result.out.find("usage: zov"), std::string::npos);
        EXPECT_NE(result.out.find("compile"), std::string::npos);
    }
}

} // namespace
} // namespace zov
