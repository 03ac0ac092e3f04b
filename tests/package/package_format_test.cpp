/*
 * Checks the package reader against files laid out byte by byte with rawPackage, so that counts,
 * sizes and lengths can be damaged in ways the builder would never write. ReadHeaderText is
 * expected to join the header fields and the count with "^^". ReadPackageDirectory is expected to
 * trim the directory texts, place each entry's data after the directory, and report one
 * PackageError for each kind of damage. Every test writes into its own TempFolder, which is
 * deleted when the test ends.
 */
#include "lzhuf.h"
#include "package_format.h"
#include "raw_package.h"
#include "test_files.h"

#include <gtest/gtest.h>

namespace zov {
namespace {

using test::rawEntry;
using test::rawPackage;
using test::TempFolder;
using test::writeFile;

TEST(ReadHeaderText, JoinsTheFieldsAsStored) {
    TempFolder folder;
    const std::string path = folder / "full.zov";
    // Ids that fill their fields have no terminator; shorter texts end at their NUL, and what
    // follows the NUL does not count.
    std::string bytes =
        rawPackage({"FAMILY0001", "11ABCD2222EFGH33", "99ZZZZ8888YYYY77", "short", "long text"},
                   "2", {rawEntry("a", "1"), rawEntry("b", "2")});
    // The short text starts at byte 43 (marker 1 + family 10 + package 16 + origin 16). "short"
    // fills bytes 43 to 47 and its NUL is at 48, so the 7 bytes from 49 on lie past the
    // terminator.
    bytes.replace(43 + 6, 7, "garbage");
    writeFile(path, bytes);
    // The joined order is package id, origin id, short text, long text, family id, then the count.
    // The count keeps its 11 trailing filler spaces untrimmed.
    EXPECT_EQ(ReadHeaderText(path), "11ABCD2222EFGH33^^99ZZZZ8888YYYY77^^short^^long text^^"
                                    "FAMILY0001^^2           ");

    EXPECT_EQ(ReadHeaderText(folder / "missing.zov"), std::nullopt);
    writeFile(path, std::string("Z12345", 6)); // a header cut short reads as far as it goes
    // The six bytes are the marker and five digits of the family id. The four fields joined before
    // it come out empty (eight carets), and the count after it is empty too.
    EXPECT_EQ(ReadHeaderText(path), "^^^^^^^^12345^^");
}

TEST(ReadPackageDirectory, TrimsFieldsAndLocatesTheData) {
    TempFolder folder;
    const std::string path = folder / "p.zov";
    std::string stream;
    compressBytes("plain text!", stream);
    writeFile(path, rawPackage({"FAM", "ID", "", "", ""}, " 3\t\r",
                               {{" 4 \r\n", "\tone.jpg  ", "1234"},
                                {"0", "empty", ""},
                                {std::to_string(stream.size()), "notes.txt__", stream}}));
    const PackageDirectory directory = ReadPackageDirectory(path, true);
    ASSERT_EQ(directory.error, PackageError::None);
    EXPECT_EQ(directory.header.familyId, "FAM");
    ASSERT_EQ(directory.entries.size(), 3u);
    // The header takes 305 bytes and each directory entry 57 (12 for the size, 45 for the name),
    // so the data begins at 305 + 3 * 57 = 476.
    const std::uint64_t dataStart = 305 + 3 * 57;
    EXPECT_EQ(directory.entries[0].name, "one.jpg");
    EXPECT_EQ(directory.entries[0].offset, dataStart);
    EXPECT_EQ(directory.entries[1].offset, dataStart + 4);
    // The second entry holds 0 bytes, so the third starts where it does, 4 bytes after the first.
    EXPECT_EQ(directory.entries[2].offset, dataStart + 4);
    EXPECT_EQ(directory.entries[2].plainName(), "notes.txt");
    // With the second argument true, the entry whose name ends in "__" reports 11, the length of
    // "plain text!" before compressBytes. The uncompressed first entry reports no plain size.
    EXPECT_EQ(directory.entries[2].plainSize, 11u);
    EXPECT_EQ(directory.entries[0].plainSize, std::nullopt);
}

TEST(ReadPackageDirectory, RefusesDamagedDirectoriesBeforeAllocating) {
    const std::vector<test::RawEntry> two = {rawEntry("a.txt", "aaa"), rawEntry("b.jpg", "bb")};
    const std::string good = rawPackage(two);
    auto withCount = [&](const std::string& count) {
        return rawPackage({"F", "P", "", "", ""}, count, two);
    };
    auto withEntry = [](const std::string& size, const std::string& data) {
        return rawPackage({{size, "x.txt", data}});
    };
    // The twelve-digit count is refused as TooManyEntries before any directory is read. A
    // twelve-digit size parses and fails only as Truncated. "directory past the end" claims 3
    // entries where only 2 are laid out.
    const struct {
        const char* name;
        std::string bytes;
        PackageError error;
    } cases[] = {
        {"sound", good, PackageError::None},
        {"empty file", "", PackageError::Truncated},
        {"header cut short", good.substr(0, 300), PackageError::Truncated},
        {"count not a number", withCount("2x"), PackageError::BadFileCount},
        {"count blank", withCount(""), PackageError::BadFileCount},
        {"count negative", withCount("-2"), PackageError::BadFileCount},
        {"count with inner blank", withCount("1 2"), PackageError::BadFileCount},
        {"count above 5000", withCount("5001"), PackageError::TooManyEntries},
        {"count of twelve digits", withCount("999999999999"), PackageError::TooManyEntries},
        {"directory past the end", withCount("3"), PackageError::Truncated},
        {"directory cut short", good.substr(0, 305 + 57 + 20), PackageError::Truncated},
        {"size not a number", withEntry("12a", "x"), PackageError::BadEntrySize},
        {"size blank", withEntry("", ""), PackageError::BadEntrySize},
        {"data past the end", withEntry("1000", "short"), PackageError::Truncated},
        {"size of twelve digits", withEntry("999999999999", "x"), PackageError::Truncated},
        {"data one byte short", good.substr(0, good.size() - 1), PackageError::Truncated},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        writeFile(folder / "p.zov", c.bytes);
        EXPECT_EQ(ReadPackageDirectory(folder / "p.zov").error, c.error) << c.name;
    }
    EXPECT_EQ(ReadPackageDirectory(folder / "missing.zov").error, PackageError::Missing);
    // A folder opens as a path but cannot be read as a package, and this is told apart from a path
    // that does not exist.
    EXPECT_EQ(ReadPackageDirectory(folder.path()).error, PackageError::Unreadable);
}

// 5000 is the largest count accepted; the damaged-directory cases refuse 5001.
TEST(ReadPackageDirectory, HoldsUpToFiveThousandEntries) {
    TempFolder folder;
    std::vector<test::RawEntry> entries(5000, rawEntry("e", ""));
    writeFile(folder / "p.zov", rawPackage(entries));
    const PackageDirectory directory = ReadPackageDirectory(folder / "p.zov");
    EXPECT_EQ(directory.error, PackageError::None);
    EXPECT_EQ(directory.entries.size(), 5000u);
}

} // namespace
} // namespace zov
