#include "disk_file_io.h"
#include "disk_fixture.h"

#include <fcntl.h>
#include <filesystem>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>

namespace zov::testing {
namespace {

namespace fs = std::filesystem;

class DiskContentTest : public DiskTest {
protected:
    std::string quoted(std::string_view name) const { return "\"" + path(name) + "\""; }
    std::string count(std::string_view variable) {
        return run("var.array.count(" + std::string(variable) + ")");
    }
};

TEST_F(DiskContentTest, LoadArraySplitsAtTheSeparator) {
    struct Case {
        std::string content;
        std::string statementTail; // after the file argument
        std::string elements;      // the whole array, joined by ^^
        std::string count;
    };
    const Case cases[] = {
        {"a,b,c", ", v, \",\")", "a^^b^^c", "3"},
        {"a,b,", ", v, \",;\")", "a^^b^^", "3"},
        {"", ", v, \",\")", "", "1"},
        {",", ", v, \",\")", "^^", "2"},
        {"a\x01"
         "b,c",
         ", v)", "a^^b,c", "2"},
        {std::string("a,b\0,c", 6), ", v, \",\")", "a^^b", "2"},
    };
    for (const auto& row : cases) {
        writeFile(path("in.txt"), row.content);
        run("var.free(v)");
        EXPECT_EQ(run("disk.file.load.array(" + quoted("in.txt") + row.statementTail), "");
        EXPECT_EQ(var("v[]"), row.elements) << row.content;
        EXPECT_EQ(count("v"), row.count) << row.content;
    }
}

// Appending starts after the highest index; without "append" the elements from 0 on are
// replaced and the ones after the last piece keep their values.
TEST_F(DiskContentTest, LoadArrayAppendsAfterTheHighestIndex) {
    writeFile(path("in.txt"), "a,b,c");
    setVar("v[3]", "three");
    run("disk.file.load.array.append(" + quoted("in.txt") + ", v, \",\")");
    EXPECT_EQ(var("v[]"), "^^^^^^three^^a^^b^^c");
    writeFile(path("in.txt"), "x,y");
    run("disk.file.load.array(" + quoted("in.txt") + ", v, \",\")");
    EXPECT_EQ(var("v[]"), "x^^y^^^^three^^a^^b^^c");
    run("disk.file.load.array.append(" + quoted("in.txt") + ", fresh, \",\")");
    EXPECT_EQ(var("fresh[]"), "^^x^^y");
}

TEST_F(DiskContentTest, SavedContentLoadsBack) {
    const std::string text = "line 1\r\nline 2 \x01\x7F\x80\xFE";
    setVar("text", text);
    setVar("list[]", "one^^^^three^^x y");
    run("disk.file.save(" + quoted("plain") + ", &text)");
    EXPECT_EQ(readFile(path("plain")), text);
    EXPECT_EQ(run("disk.file.load(" + quoted("plain") + ")"), text);

    run("disk.file.save.encode(" + quoted("coded") + ", &text)");
    std::string inverted = text;
    for (char& byte : inverted)
        byte = static_cast<char>(~static_cast<unsigned char>(byte));
    EXPECT_EQ(readFile(path("coded")), inverted);
    EXPECT_EQ(run("disk.file.load.decode(" + quoted("coded") + ")"), text);

    run("disk.file.save.array(" + quoted("list") + ", list, \";\")");
    EXPECT_EQ(readFile(path("list")), "one;;three;x y");
    run("disk.file.load.array(" + quoted("list") + ", copy, \";\")");
    EXPECT_EQ(var("copy[]"), "one^^^^three^^x y");
    run("disk.file.save.array(" + quoted("list") + ", list)");
    EXPECT_EQ(readFile(path("list")), "one\x01\x01three\x01x y");

    run("disk.file.save.array.encode(" + quoted("codedlist") + ", list, \";\")");
    EXPECT_EQ(run("disk.file.load.decode(" + quoted("codedlist") + ")"), "one;;three;x y");
    run("disk.file.save.array(" + quoted("none") + ", missing, \";\")");
    EXPECT_EQ(readFile(path("none")), "");
    EXPECT_EQ(lastError(), "");
}

// Load ends at a NUL byte; decode ends at the byte that decodes to NUL, and keeps raw NULs.
TEST_F(DiskContentTest, LoadEndsAtNul) {
    writeFile(path("nul"), std::string("ab\0cd", 5));
    writeFile(path("coded"), std::string("\x9E\x00\x9D\xFF\x9C", 5));
    EXPECT_EQ(run("disk.file.load(" + quoted("nul") + ")"), "ab");
    EXPECT_EQ(run("disk.file.load.decode(" + quoted("coded") + ")"), "a\xFF"
                                                                     "b");
}

TEST_F(DiskContentTest, MergeMayWriteOverItsFirstInput) {
    writeFile(path("a"), "first ");
    writeFile(path("b"), std::string("second\0hidden", 13));
    expectRows({
        {"disk.file.merge(" + quoted("a") + ", " + quoted("b") + ", " + quoted("c") + ")", "", ""},
        {"disk.file.merge(" + quoted("a") + ", " + quoted("b") + ", " + quoted("a") + ")", "", ""},
        {"disk.file.merge(" + quoted("missing") + ", " + quoted("b") + ", " + quoted("d") + ")", "",
         ""},
    });
    EXPECT_EQ(readFile(path("c")), "first second");
    EXPECT_EQ(readFile(path("a")), "first second");
    EXPECT_EQ(readFile(path("d")), "second");
}

// Paths that name no readable file give the empty text; only a failed read is an error.
TEST_F(DiskContentTest, LoadOfWhatIsNoFile) {
    fs::create_directory(path("folder"));
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    expectRows({
        {"disk.file.load(" + quoted("missing") + ")", "", ""},
        {"disk.file.load(" + quoted("folder") + ")", "", ""},
        {"disk.file.load(" + quoted("pipe") + ")", "", ""},
        {"disk.file.load(\"\")", "", ""},
        {"disk.file.load.array(" + quoted("folder") + ", v)", "", ""},
    });
    EXPECT_EQ(var("v[]"), "");
}

// Files of the kernel report a size of 0, or of a page, whatever they hold: they are read to
// their end, without an error.
TEST_F(DiskContentTest, KernelFilesAreReadToTheirEnd) {
    const struct {
        const char* file;
        const char* pattern; // the whole content
    } cases[] = {
        {"/proc/loadavg", R"([0-9.]+ [0-9.]+ [0-9.]+ [0-9]+/[0-9]+ [0-9]+\n)"},
        {"/proc/meminfo", R"(MemTotal: +[0-9]+ kB\nMemFree: +[0-9]+ kB\n[\s\S]*kB\n)"},
        {"/sys/class/net/lo/mtu", R"([0-9]+\n)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        if (!fs::exists(c.file)) {
            ADD_FAILURE() << "the system offers no " << c.file;
            continue;
        }
        const std::string content = run(std::string("disk.file.load(\"") + c.file + "\")");
        EXPECT_EQ(lastError(), "");
        EXPECT_TRUE(std::regex_match(content, std::regex(c.pattern))) << content;
    }
    // The bound holds while reading, not only for the size the file reports.
    const LoadedFile bounded = loadWholeFile("/proc/meminfo", 64);
    EXPECT_TRUE(bounded.failed);
    EXPECT_EQ(bounded.bytes, "");
}

// A file above the bound fails cleanly instead of taking gigabytes of memory.
TEST_F(DiskContentTest, HugeFilesAreNotLoaded) {
    {
        const int fd = ::open(path("huge").c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, off_t{3} << 30), 0); // sparse: takes no disk space
        ::close(fd);
    }
    writeFile(path("target"), "kept");
    expectRows({
        {"disk.file.load(" + quoted("huge") + ")", "", "Cannot read file."},
        {"disk.file.load.decode(" + quoted("huge") + ")", "", "Cannot read file."},
        {"disk.file.load.array(" + quoted("huge") + ", v)", "", "Cannot read file."},
        {"disk.file.merge(" + quoted("huge") + ", " + quoted("target") + ", " + quoted("target") +
             ")",
         "", "Cannot merge file."},
    });
    EXPECT_EQ(readFile(path("target")), "kept");

    // The "error" event runs statements of its own before the pieces are stored.
    script = "event.error\n&seen = \"yes\"\nevent.end\n";
    setVar("v[]", "first^^second");
    run("disk.file.load.array(" + quoted("huge") + ", v, \",\")");
    EXPECT_EQ(var("seen"), "yes");
    EXPECT_EQ(var("v[]"), "^^second");
}

} // namespace
} // namespace zov::testing
