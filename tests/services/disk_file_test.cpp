/*
 * Exercises the script engine's disk.file functions through the DiskTest fixture. Each test
 * creates files in its own folder with plain file-system calls, runs script statements through
 * run() or expectRows(), then checks both the returned text and what is left on disk. Results come
 * back as strings: "1" and "0" for success and failure, "-1" for a size or date that cannot be
 * read. The quoted() and modified() helpers turn fixture paths into script string literals and
 * read a file's modification second back for comparison.
 */
#include "disk_fixture.h"

#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace zov::testing {
namespace {

namespace fs = std::filesystem;

// lastError() is expected to report this message, with an empty result, when a statement names a
// disk group or function that the engine does not know.
constexpr std::string_view kUnknown = "Syntax Error or Unknown keyword or function";

class DiskFileTest : public DiskTest {
protected:
    // A script's quoted path inside the test folder.
    std::string quoted(std::string_view name) const { return "\"" + path(name) + "\""; }

    // Returns the modification time in whole seconds, or -1 when stat fails, so a missing file
    // never equals a real time.
    std::time_t modified(const std::string& file) const {
        struct stat info {};
        return ::stat(file.c_str(), &info) == 0 ? info.st_mtim.tv_sec : -1;
    }
};

// The rows run in order and share files. The first copy creates b.txt. A third argument of 1 then
// refuses to overwrite it and returns 0, while 0 overwrites. Copying onto itself, from or onto a
// folder, or into a missing folder returns 0. Deleting b.txt succeeds once and then returns 0.
TEST_F(DiskFileTest, FactsCopiesAndDeletes) {
    writeFile(path("a.txt"), "hello");
    fs::create_directory(path("sub"));
    std::string backslashed = path("a.txt");
    // Turns every '/' into '\\', so "/tmp/t/a.txt" becomes "\\tmp\\t\\a.txt". This checks that
    // backslash separators are accepted in place of slashes.
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    expectRows({
        {"disk.file.size(" + quoted("a.txt") + ")", "5", ""},
        {"disk.file.size(\"" + backslashed + "\")", "5", ""},
        {"disk.file.size(" + quoted("missing") + ")", "-1", ""},
        {"disk.file.size(" + quoted("sub") + ")", "-1", ""},
        {"disk.file.size(\"\")", "-1", ""},
        {"disk.file.exists(" + quoted("a.txt") + ")", "1", ""},
        {"disk.file.exists(\"" + backslashed + "\")", "1", ""},
        {"disk.file.exists(" + quoted("sub") + ")", "0", ""},
        {"disk.file.exists(\"\")", "0", ""},
        {"disk.file.copy(" + quoted("a.txt") + ", " + quoted("b.txt") + ")", "1", ""},
        {"disk.file.copy(" + quoted("a.txt") + ", " + quoted("b.txt") + ", 1)", "0", ""},
        {"disk.file.copy(" + quoted("a.txt") + ", " + quoted("b.txt") + ", 0)", "1", ""},
        {"disk.file.copy(" + quoted("a.txt") + ", " + quoted("a.txt") + ")", "0", ""},
        {"disk.file.copy(" + quoted("sub") + ", " + quoted("c.txt") + ")", "0", ""},
        {"disk.file.copy(" + quoted("a.txt") + ", " + quoted("sub") + ")", "0", ""},
        {"disk.file.copy(" + quoted("a.txt") + ", " + quoted("nofolder/c.txt") + ")", "0", ""},
        {"disk.file.size(" + quoted("b.txt") + ")", "5", ""},
        {"disk.file.delete(" + quoted("b.txt") + ")", "1", ""},
        {"disk.file.delete(" + quoted("b.txt") + ")", "0", ""},
        {"disk.file.delete(" + quoted("sub") + ")", "0", ""},
        {"disk.file.nosuch(" + quoted("a.txt") + ")", "", std::string(kUnknown)},
        {"disk.dialogbox.nosuch()", "", std::string(kUnknown)},
        {"disk.nosuch.size()", "", std::string(kUnknown)},
    });
    // None of the failed copies or deletes above may change the source file or remove the folder.
    EXPECT_EQ(readFile(path("a.txt")), "hello");
    EXPECT_TRUE(fs::is_directory(path("sub")));
}

// A copy is never read-only; the other permission bits and the modification time come along.
TEST_F(DiskFileTest, CopyGivesTheOwnerWritePermission) {
    writeFile(path("a.txt"), "data");
    ::chmod(path("a.txt").c_str(), 0444);
    // UTIME_OMIT in the first entry leaves the access time alone; the second entry sets the
    // modification time to 1000000000 seconds.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
    ::utimensat(AT_FDCWD, path("a.txt").c_str(), times, 0);
    ASSERT_EQ(run("disk.file.copy(" + quoted("a.txt") + ", " + quoted("b.txt") + ")"), "1");
    struct stat info {};
    ASSERT_EQ(::stat(path("b.txt").c_str(), &info), 0);
    // The source is 0444, so 0644 shows that the owner write bit 0200 is added and every other bit
    // is kept.
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    EXPECT_EQ(info.st_mtim.tv_sec, 1000000000);
}

// With a third argument of 1, an existing target stops the move and both files keep their content.
// A move onto itself also returns 0. Without the argument, the target is replaced and the source
// disappears, which readFile reports as "<missing>".
TEST_F(DiskFileTest, MoveKeepsTheSourceWhenTheCopyFails) {
    writeFile(path("a.txt"), "new");
    writeFile(path("old.txt"), "old");
    EXPECT_EQ(run("disk.file.move(" + quoted("a.txt") + ", " + quoted("old.txt") + ", 1)"), "0");
    EXPECT_EQ(readFile(path("a.txt")), "new");
    EXPECT_EQ(readFile(path("old.txt")), "old");
    EXPECT_EQ(run("disk.file.move(" + quoted("a.txt") + ", " + quoted("a.txt") + ")"), "0");
    EXPECT_EQ(readFile(path("a.txt")), "new");
    EXPECT_EQ(run("disk.file.move(" + quoted("a.txt") + ", " + quoted("old.txt") + ")"), "1");
    EXPECT_EQ(readFile(path("a.txt")), "<missing>");
    EXPECT_EQ(readFile(path("old.txt")), "new");
    EXPECT_EQ(run("disk.file.move(" + quoted("missing") + ", " + quoted("x.txt") + ")"), "0");
}

// Across file systems the move is a copy and a delete, under the same rules.
TEST_F(DiskFileTest, MoveToAnotherFileSystem) {
    struct stat here {
    }, shm{};
    // Equal st_dev values mean /dev/shm is on the same file system as the test folder, so the move
    // would not cross file systems and the test is skipped.
    if (::stat("/dev/shm", &shm) != 0 || ::stat(folder.c_str(), &here) != 0 ||
        shm.st_dev == here.st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    // The process id keeps parallel test processes from sharing this file.
    const std::string other = "/dev/shm/disk_test_" + std::to_string(::getpid());
    writeFile(path("a.txt"), "content");
    writeFile(other, "other");
    EXPECT_EQ(run("disk.file.move(" + quoted("a.txt") + ", \"" + other + "\", 1)"), "0");
    EXPECT_EQ(readFile(path("a.txt")), "content");
    EXPECT_EQ(run("disk.file.move(" + quoted("a.txt") + ", \"" + other + "\")"), "1");
    EXPECT_EQ(readFile(path("a.txt")), "<missing>");
    EXPECT_EQ(readFile(other), "content");
    // The file lies outside the test folder, which is the only thing TearDown removes.
    fs::remove(other);
}

// Only regular files within the load bound reach the codec: a pipe would block it and a huge
// file would be held in memory whole.
TEST_F(DiskFileTest, CompressAndExpand) {
    // 5003 bytes that are mostly one repeated letter compress well; the last check expects a
    // result under 1000 bytes.
    writeFile(path("a.txt"), std::string(5000, 'x') + "end");
    writeFile(path("empty"), "");
    writeFile(path("kept"), "kept");
    fs::create_directory(path("sub"));
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    const int huge = ::open(path("huge").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(huge, 0);
    // Setting the length to 1 GiB makes the file larger than the load bound while using no data
    // blocks.
    ASSERT_EQ(::ftruncate(huge, off_t{1} << 30), 0); // sparse: takes no disk space
    ::close(huge);
    // Compressing an empty file fails, and so does expanding data that was never compressed. The
    // pipe, the huge file and the folder are all refused before the target "kept" is opened, as
    // the check after the rows shows.
    expectRows({
        {"disk.file.compress(" + quoted("a.txt") + ", " + quoted("a.txt__") + ")", "1", ""},
        {"disk.file.expand(" + quoted("a.txt__") + ", " + quoted("b.txt") + ")", "1", ""},
        {"disk.file.compress(" + quoted("empty") + ", " + quoted("e__") + ")", "0", ""},
        {"disk.file.compress(" + quoted("missing") + ", " + quoted("m__") + ")", "0", ""},
        {"disk.file.expand(" + quoted("a.txt") + ", " + quoted("c.txt") + ")", "0", ""},
        {"disk.file.compress(" + quoted("pipe") + ", " + quoted("kept") + ")", "0", ""},
        {"disk.file.compress(" + quoted("huge") + ", " + quoted("kept") + ")", "0", ""},
        {"disk.file.expand(" + quoted("huge") + ", " + quoted("kept") + ")", "0", ""},
        {"disk.file.compress(" + quoted("sub") + ", " + quoted("kept") + ")", "0", ""},
    });
    EXPECT_EQ(readFile(path("kept")), "kept");
    EXPECT_EQ(readFile(path("b.txt")), readFile(path("a.txt")));
    EXPECT_LT(fs::file_size(path("a.txt__")), 1000u);
}

// Names without folder, files only, in byte order; elements after the last name keep theirs.
TEST_F(DiskFileTest, ListMatchesTheLastComponent) {
    for (const char* name : {"b.txt", "a.txt", "c.log", "noext", "ab.txt"})
        writeFile(path(name), "");
    // A folder whose name matches *.txt must not appear in a file list.
    fs::create_directory(path("d.txt"));
    // "*.*" also matches "noext", so the pattern does not require a dot. "*.TXT" matches nothing,
    // so matching is case-sensitive.
    const struct {
        std::string pattern;
        std::vector<std::string> names;
    } cases[] = {
        {"*.txt", {"a.txt", "ab.txt", "b.txt"}},
        {"?.txt", {"a.txt", "b.txt"}},
        {"*.*", {"a.txt", "ab.txt", "b.txt", "c.log", "noext"}},
        {"a*", {"a.txt", "ab.txt"}},
        {"*t", {"a.txt", "ab.txt", "b.txt", "noext"}},
        {"noext", {"noext"}},
        {"*.TXT", {}},
    };
    for (const auto& row : cases) {
        // Element 0 is cleared and elements 0 to 5 are set to "old", so the check below can tell
        // elements that were written from elements that were left alone.
        setVar("names[]", "");
        for (int i = 0; i < 6; ++i)
            setVar("names[" + std::to_string(i) + "]", "old");
        run("disk.file.list(" + quoted(row.pattern) + ", names)");
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_EQ(var("names[" + std::to_string(i) + "]"),
                      i < row.names.size() ? row.names[i] : "old")
                << row.pattern << " element " << i;
    }
    // A variable that was never set receives the names joined by "^^".
    run("disk.file.list(" + quoted("*.txt") + ", fresh)");
    EXPECT_EQ(var("fresh[]"), "a.txt^^ab.txt^^b.txt");
}

// The packed value is local time with 2-second steps; "date get" and "date set" round-trip it.
TEST_F(DiskFileTest, PackedDatesRoundTrip) {
    writeFile(path("a.txt"), "");
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 4;
    local.tm_mday = 17;
    local.tm_hour = 13;
    local.tm_min = 45;
    local.tm_sec = 31;
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    // Bit fields from the top: years since 1980 (44), month counted from 1 (5, matching tm_mon 4),
    // day 17, hour 13, minute 45, and seconds halved. 31/2 gives 15, so the stored time is
    // 13:45:30.
    const std::uint32_t packed =
        ((2024 - 1980) << 25) | (5 << 21) | (17 << 16) | (13 << 11) | (45 << 5) | (31 / 2);
    const std::string file = quoted("a.txt");
    EXPECT_EQ(run("disk.file.date.set(" + file + ", " + std::to_string(packed) + ")"), "");
    // The packed value drops the odd second, so the result is 13:45:30, one second before the
    // 13:45:31 held in when.
    EXPECT_EQ(modified(path("a.txt")), when - 1);

    // A value read goes in again unchanged when it is passed on directly (a variable would keep
    // only 24 significant bits of it).
    writeFile(path("b.txt"), "");
    // when + 600 is 13:55:31; packing it gives 13:55:30, which is when + 599.
    const std::time_t later = when + 600;
    const struct timespec times[2] = {{0, UTIME_OMIT}, {later, 0}};
    ::utimensat(AT_FDCWD, path("b.txt").c_str(), times, 0);
    run("disk.file.date.set(" + file + ", disk.file.date.get(" + quoted("b.txt") + "))");
    EXPECT_EQ(modified(path("a.txt")), when + 599);
    run("disk.file.date.set(" + quoted("b.txt") + ", disk.file.date.get(" + file + "))");
    EXPECT_EQ(modified(path("b.txt")), when + 599);

    // Month 13 names no date: nothing changes.
    run("disk.file.date.set(" + file + ", " +
        std::to_string((packed & ~(15u << 21)) | (13u << 21)) + ")");
    EXPECT_EQ(modified(path("a.txt")), when + 599);
    // A file that does not exist reads as -1.
    EXPECT_EQ(run("disk.file.date.get(" + quoted("missing") + ")"), "-1");

    // Without a value, and with "older", the time is taken from the clock.
    const std::time_t before = std::time(nullptr);
    // The check allows the clock reading from just before this statement up to just after it.
    run("disk.file.date.set(" + file + ")");
    EXPECT_GE(modified(path("a.txt")), before);
    EXPECT_LE(modified(path("a.txt")), std::time(nullptr));
    // The test expects 2999 to put the time about two days ahead of now, and -1000 about one day
    // behind, each within 5 seconds.
    run("disk.file.older(" + file + ", 2999)");
    EXPECT_NEAR(static_cast<double>(modified(path("a.txt"))),
                static_cast<double>(std::time(nullptr) + 2 * 86400), 5.0);
    run("disk.file.older(" + file + ", -1000)");
    EXPECT_NEAR(static_cast<double>(modified(path("a.txt"))),
                static_cast<double>(std::time(nullptr) - 86400), 5.0);
}

} // namespace
} // namespace zov::testing
