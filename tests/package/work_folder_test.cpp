/*
 * Tests where work folders are based and how they are created. The base comes from the runtime
 * directory or the uid. Own folders end with mode 0700, while links, plain files and other users'
 * folders are refused. Fresh folder names come from RandomId, which turns each draw of a
 * RandomSource into a digit or a letter.
 */
#include "test_files.h"
#include "work_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zov {
namespace {

using test::makeFolder;
using test::TempFolder;
using test::writeFile;

mode_t modeOf(const std::string& path) {
    struct stat info {};
    // Keeps only the permission bits, and gives 0 when lstat fails. lstat makes a link report its
    // own mode rather than its target's.
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(WorkFolder, BaseFollowsTheRuntimeDirectory) {
    const struct {
        const char* runtimeDir;
        unsigned uid;
        const char* base;
    } cases[] = {
        {"/run/user/1000", 1000, "/run/user/1000/duzedizuv/"},
        {"/run/user/1000/", 1000, "/run/user/1000/duzedizuv/"},
        {nullptr, 1000, "/tmp/duzedizuv-1000/"},
        {"", 0, "/tmp/duzedizuv-0/"},
        {"relative/dir", 42, "/tmp/duzedizuv-42/"},
    };
    // An unset, empty or relative runtime directory falls back to a per-uid folder under /tmp. An
    // absolute one gets duzedizuv/ appended without doubling the slash.
    for (const auto& c : cases)
        EXPECT_EQ(workBaseFolderPath(c.runtimeDir, c.uid), c.base)
            << (c.runtimeDir ? c.runtimeDir : "(unset)");
}

TEST(WorkFolder, OwnFoldersArePrivate) {
    TempFolder folder;
    EXPECT_EQ(prepareOwnFolder(folder / "new/"), FolderCheck::Ok);
    EXPECT_EQ(modeOf(folder / "new"), 0700u);

    makeFolder(folder / "wide");
    ::chmod((folder / "wide").c_str(), 0777);
    // An existing folder that is too open is tightened rather than refused.
    EXPECT_EQ(prepareOwnFolder(folder / "wide"), FolderCheck::Ok);
    EXPECT_EQ(modeOf(folder / "wide"), 0700u);

    writeFile(folder / "file", "");
    EXPECT_EQ(prepareOwnFolder(folder / "file/"), FolderCheck::NotAFolder);
    // A link, even to a folder of ours, could be turned elsewhere later.
    ASSERT_EQ(::symlink((folder / "new").c_str(), (folder / "link").c_str()), 0);
    EXPECT_EQ(prepareOwnFolder(folder / "link/"), FolderCheck::NotAFolder);
    // Only the last component is created, so a missing parent gives CannotCreate.
    EXPECT_EQ(prepareOwnFolder(folder / "missing/parent/"), FolderCheck::CannotCreate);
}

TEST(WorkFolder, AnotherUsersFolderIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a folder away";
    TempFolder folder;
    makeFolder(folder / "theirs");
    ASSERT_EQ(::chown((folder / "theirs").c_str(), 65534, 65534), 0);
    EXPECT_EQ(prepareOwnFolder(folder / "theirs/"), FolderCheck::NotOurs);
}

TEST(WorkFolder, RandomIdFollowsItsPattern) {
    std::uint32_t n = 0;
    // Draw i yields i, so position 2 becomes 'A' + 2 = 'C' and position 14 becomes 14 % 10 = 4.
    const RandomSource counting = [&n] { return n++; };
    // digit, digit, 4 letters, 4 digits, 4 letters, digit, digit: value % 10 or % 26.
    EXPECT_EQ(RandomId(counting), "01CDEF6789KLMN45");

    const RandomSource clock = clockSeededRandom();
    const std::string a = RandomId(clock);
    const std::string b = RandomId(clock);
    // Two ids drawn in a row from the same clock-seeded source must not repeat.
    EXPECT_NE(a, b);
    const std::string_view kinds = "DDLLLLDDDDLLLLDD";
    for (std::size_t i = 0; i < 16; ++i)
        EXPECT_TRUE(kinds[i] == 'D' ? std::isdigit(a[i]) : std::isupper(a[i])) << a;
}

TEST(WorkFolder, FreshFoldersAreNeverReused) {
    TempFolder folder;
    const RandomSource same = [] { return 7u; }; // every id the same
    const auto first = createWorkFolder(folder.path(), "PKG", same);
    ASSERT_TRUE(first.has_value());
    // With 7 on every draw, the digits are 7 and the letters 'A' + 7 = 'H'.
    EXPECT_EQ(*first, folder / "PKG-77HHHH7777HHHH77/");
    EXPECT_EQ(modeOf(first->substr(0, first->size() - 1)), 0700u);
    // The same id names a folder that now exists, so creation fails rather than handing that
    // folder back.
    EXPECT_EQ(createWorkFolder(folder.path(), "PKG", same), std::nullopt);
    // Each dot, slash, backslash and blank becomes one underscore.
    EXPECT_EQ(safeNameComponent("../a b/\\c.d"), "___a_b__c_d");
}

} // namespace
} // namespace zov
