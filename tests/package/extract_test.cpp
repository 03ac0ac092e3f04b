/*
 * Tests package extraction. Each test builds a package in memory with rawPackage and rawEntry,
 * writes it into a TempFolder, runs ExtractPackage on it, and then checks the ExtractResult
 * (error, extracted names, skipped entries by reason) and the files left on disk. Stored names
 * ending in "__" are expanded by the codec and written without the suffix; other names are written
 * as stored. The last argument of ExtractPackage chooses start-up mode. Start-up mode fills the
 * shared PackageState, makes a work folder under baseFolder and opens instance counters; without
 * it, entries go only to the given destination.
 */
#include "lzhuf.h"
#include "package_extract.h"
#include "raw_package.h"
#include "test_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zov {
namespace {

using test::exists;
using test::listFolder;
using test::makeFolder;
using test::rawEntry;
using test::rawPackage;
using test::readFile;
using test::removeAll;
using test::TempFolder;
using test::writeFile;

using Names = std::vector<std::string>;

// The codec's status is ignored, so an empty input still yields the bare 5-byte header.
std::string lzhuf(std::string_view data) {
    std::string out;
    compressBytes(data, out);
    return out;
}

// Keeps the order of result.skipped, so comparisons also check the order in which entries were
// met.
Names skippedNames(const ExtractResult& result, SkipReason reason) {
    Names names;
    for (const SkippedEntry& skipped : result.skipped)
        if (skipped.reason == reason) names.push_back(skipped.name);
    return names;
}

// Each test gets a fresh TempFolder. The destination exists from the start, but "base/" is only
// named here, so start-up tests see whether extraction creates it.
class Extraction : public ::testing::Test {
protected:
    Extraction() {
        makeFolder(destination);
        // The trailing slash matters: work folder names are appended directly to baseFolder (see
        // prefix below).
        state.baseFolder = folder / "base/";
    }

    // Overwrites the same p.zov on every call and extracts in authoring mode, so an empty filter
    // selects every entry.
    ExtractResult extract(const std::string& bytes, std::string_view filter = "") {
        writeFile(package, bytes);
        return ExtractPackage(state, package, destination, filter, false);
    }

    // Declared first, so it is built before package and destination are derived from it.
    TempFolder folder;
    std::string package = folder / "p.zov";
    std::string destination = folder / "dest/";
    PackageState state;
};

// prepareFilter lowercases the filter and puts "__" after each "^^"-separated name; selection is
// then a substring test against that list. "main.txt.bak" fails because it does not occur in
// "main.txt__". An empty filter prepares to "__" yet still selects anything.
TEST(Filter, SelectsStoredNamesInsideThePreparedList) {
    EXPECT_EQ(prepareFilter("Logo.JPG^^Main.txt"), "logo.jpg__^^main.txt__");
    EXPECT_EQ(prepareFilter(""), "__");
    const struct {
        const char* filter;
        const char* stored;
        bool selected;
    } cases[] = {
        {"", "anything.bin", true},
        {"main.txt", "main.txt__", true},
        {"main.txt", "main.txt", true},
        {"MAIN.TXT", "Main.Txt__", true},
        {"logo.jpg^^main.txt", "logo.jpg", true},
        {"logo.jpg^^main.txt", "main.txt__", true},
        {"abc.txt", "c.txt", true}, // a fragment of a listed name is selected too
        {"main.txt", "other.txt", false},
        {"main.txt", "main.txt.bak", false},
        {"a.txt^^b.txt", "txt__^^b", true}, // even across the separator
    };
    for (const auto& c : cases)
        EXPECT_EQ(filterSelects(prepareFilter(c.filter), c.stored), c.selected)
            << c.filter << " / " << c.stored;
}

// One package is run through several filters, and the destination is rebuilt each time, because
// extraction only adds files.
TEST_F(Extraction, WritesSelectedEntriesAndExpandsCompressedOnes) {
    const std::string text(3000, 'q');
    const std::string bytes = rawPackage({
        rawEntry("logo.jpg", "JPEGDATA"),
        rawEntry("main.txt__", lzhuf("the main text")),
        rawEntry("c.txt", "fragment"),
        rawEntry("empty__", ""),                                   // an empty stored file
        rawEntry("header-only__", std::string("\x1F\0\0\0\0", 5)), // as the builder stores ""
        rawEntry("long.txt__", lzhuf(text)),
    });
    const struct {
        const char* filter;
        Names written;
    } cases[] = {
        {"", {"c.txt", "empty", "header-only", "logo.jpg", "long.txt", "main.txt"}},
        {"MAIN.TXT", {"main.txt"}},
        {"Logo.JPG^^main.txt", {"logo.jpg", "main.txt"}},
        {"abc.txt", {"c.txt"}},
        {"nothing", {}},
    };
    for (const auto& c : cases) {
        // Recreated empty so that listFolder shows only what this run wrote.
        removeAll(destination);
        makeFolder(destination);
        const ExtractResult result = extract(bytes, c.filter);
        EXPECT_TRUE(result.ok()) << c.filter;
        EXPECT_TRUE(result.skipped.empty()) << c.filter;
        EXPECT_EQ(listFolder(destination), c.written) << c.filter;
    }
    // A final unfiltered run leaves all six files for reading back. Both "empty__" (no bytes) and
    // "header-only__" (a zero-length header) give empty files.
    extract(bytes);
    EXPECT_EQ(readFile(destination + "main.txt"), "the main text");
    EXPECT_EQ(readFile(destination + "long.txt"), text);
    EXPECT_EQ(readFile(destination + "logo.jpg"), "JPEGDATA");
    EXPECT_EQ(readFile(destination + "empty"), "");
    EXPECT_EQ(readFile(destination + "header-only"), "");
}

// Skipped names include parent references, an absolute path, either kind of slash, "." and "..",
// and names that become one of those once "__" is dropped ("..__" gives "..", "__" gives "").
TEST_F(Extraction, NamesThatWouldLeaveTheDestinationAreSkipped) {
    const std::string outside = folder / "outside.txt";
    const Names unsafe = {
        "../escape.txt", outside, "sub/inner.txt", "a\\b.txt", "..", ".", "..__", "__", ""};
    std::vector<test::RawEntry> entries;
    for (const std::string& name : unsafe)
        entries.push_back(rawEntry(name, lzhuf("payload")));
    entries.push_back(rawEntry("   ", "blank name"));
    entries.push_back(rawEntry("ok.txt", "fine"));
    const ExtractResult result = extract(rawPackage(entries));

    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.extracted, Names{"ok.txt"});
    Names expected = unsafe;
    expected.push_back(""); // the blank name reads as empty
    EXPECT_EQ(skippedNames(result, SkipReason::UnsafeName), expected);
    EXPECT_EQ(listFolder(destination), Names{"ok.txt"});
    // "../escape.txt" would land in folder itself, next to dest, so this listing proves that no
    // escape happened.
    EXPECT_EQ(listFolder(folder.path()), (Names{"dest", "p.zov"}));
}

// Every case fails as a whole with its own PackageError and writes nothing, not even the intact
// entries before the damage. A count of 5001 is refused because it is over the limit of 5000.
TEST_F(Extraction, DamagedPackagesWriteNothing) {
    const struct {
        const char* name;
        std::string bytes;
        PackageError error;
    } cases[] = {
        {"last entry past the end", rawPackage({rawEntry("a.txt", "aaa"), {"500", "b.txt", "bb"}}),
         PackageError::Truncated},
        {"second size not a number", rawPackage({rawEntry("a.txt", "aaa"), {"2?", "b.txt", "bb"}}),
         PackageError::BadEntrySize},
        {"count above 5000", rawPackage({"F", "P", "", "", ""}, "5001", {}),
         PackageError::TooManyEntries},
        {"count not a number", rawPackage({"F", "P", "", "", ""}, "none", {}),
         PackageError::BadFileCount},
    };
    for (const auto& c : cases) {
        // Cleared so that the check below proves this run read the header before failing.
        state.CurrentHeader = {};
        const ExtractResult result = extract(c.bytes);
        EXPECT_EQ(result.error, c.error) << c.name;
        EXPECT_TRUE(listFolder(destination).empty()) << c.name;
        EXPECT_FALSE(state.CurrentHeader.packageId.empty()) << c.name << ": the header was read";
    }
    EXPECT_EQ(ExtractPackage(state, folder / "missing.zov", destination, "", false).error,
              PackageError::Missing);
}

TEST_F(Extraction, CompressedEntriesThatCannotBeTrustedAreSkipped) {
    std::string truncated = lzhuf(std::string(2000, 'a') + "tail");
    // Dropping the last two bytes still leaves enough bits for decoding to reach the recorded
    // length.
    truncated.resize(truncated.size() - 2);
    const ExtractResult result = extract(rawPackage({
        rawEntry("not-lzhuf.txt__", "hello"),
        // Ten bytes cannot hold 4 GiB: a stream this short would be padded out with zero bits.
        rawEntry("bomb.txt__", std::string("\x1F\xFF\xFF\xFF\xFF", 5) + "12345"),
        rawEntry("truncated.txt__", truncated), // within reach of its bytes: expanded
    }));
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(skippedNames(result, SkipReason::DamagedStream),
              (Names{"not-lzhuf.txt__", "bomb.txt__"}));
    EXPECT_EQ(listFolder(destination), Names{"truncated.txt"});
    // 2000 'a' plus "tail" is the recorded 2004 bytes.
    EXPECT_EQ(readFile(destination + "truncated.txt").size(), 2004u);
}

// A symlink in the destination that shares an entry's name is not written through: the entry is
// skipped with CannotCreate, and the file outside is unchanged.
TEST_F(Extraction, FilesThatCannotBeCreatedAreSkipped) {
    writeFile(folder / "outside.txt", "untouched");
    ASSERT_EQ(::symlink((folder / "outside.txt").c_str(), (destination + "link.txt").c_str()), 0);
    const ExtractResult result =
        extract(rawPackage({rawEntry("link.txt", "through the link"), rawEntry("ok.txt", "ok")}));
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(skippedNames(result, SkipReason::CannotCreate), Names{"link.txt"});
    EXPECT_EQ(readFile(folder / "outside.txt"), "untouched");

    // With a folder that does not exist, every entry is skipped, yet the package itself still
    // counts as ok.
    const ExtractResult nowhere =
        ExtractPackage(state, package, folder / "no-such-folder/", "", false);
    EXPECT_TRUE(nowhere.ok());
    EXPECT_EQ(skippedNames(nowhere, SkipReason::CannotCreate), (Names{"link.txt", "ok.txt"}));
}

// In start-up mode the destination argument is not used. The first header field becomes
// RunningFamilyId, and the second names the work folder as "<id>-" plus 17 more characters,
// created with mode 0700.
TEST_F(Extraction, StartUpMakesAFreshWorkFolderAndCountsTheEngine) {
    writeFile(package, rawPackage({"FAMILY0001", "11ABCD2222EFGH33", "", "", ""}, "1",
                                  {rawEntry("identity.qexe", "code")}));
    const ExtractResult first = ExtractPackage(state, package, "ignored/", "", true);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(state.RunningFamilyId, "FAMILY0001");
    const std::string prefix = state.baseFolder + "11ABCD2222EFGH33-";
    ASSERT_TRUE(state.WorkFolder.starts_with(prefix));
    EXPECT_EQ(state.WorkFolder.size(), prefix.size() + 17);
    EXPECT_EQ(readFile(state.WorkFolder + "identity.qexe"), "code");
    struct stat info {};
    ASSERT_EQ(::stat(state.WorkFolder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A second start-up with the same base gets its own work folder and raises both counters, one
    // named after the package id and one after the family id.
    PackageState second;
    second.baseFolder = state.baseFolder;
    ASSERT_TRUE(ExtractPackage(second, package, "", "", true).ok());
    EXPECT_NE(second.WorkFolder, state.WorkFolder);
    EXPECT_EQ(state.countInstances("sem_duzedizuv11ABCD2222EFGH33"), 2);
    EXPECT_EQ(state.countInstances("sem_duzedizuvFAMILY0001"), 2);
    // Releasing the second state's holds drops the package count from 2 to 1.
    second.closeCounters();
    EXPECT_EQ(state.countInstances("sem_duzedizuv11ABCD2222EFGH33"), 1);

    // Authoring mode reads the header but leaves the running package's state alone.
    const std::string other = folder / "other.zov";
    writeFile(other, rawPackage({"OTHERFAM", "OTHERID", "", "", ""}, "0", {}));
    const std::string workFolder = state.WorkFolder;
    ASSERT_TRUE(ExtractPackage(state, other, destination, "", false).ok());
    EXPECT_EQ(state.CurrentHeader.familyId, "OTHERFAM");
    EXPECT_EQ(state.RunningFamilyId, "FAMILY0001");
    EXPECT_EQ(state.WorkFolder, workFolder);
}

// In "../../x" each of the six dots and slashes becomes '_', so the work folder stays inside base
// and nothing else appears beside it.
TEST_F(Extraction, StartUpKeepsAHostilePackageIdInsideTheBase) {
    writeFile(package, rawPackage({"F", "../../x", "", "", ""}, "0", {}));
    ASSERT_TRUE(ExtractPackage(state, package, "", "", true).ok());
    EXPECT_TRUE(state.WorkFolder.starts_with(state.baseFolder + "______x-"));
    EXPECT_EQ(listFolder(folder.path()), (Names{"base", "dest", "p.zov"}));
}

// A file named "base" blocks the work folder, so start-up fails, reports the base path through
// showMessage and leaves WorkFolder empty.
TEST_F(Extraction, StartUpWithoutAUsableBaseFails) {
    writeFile(folder / "base", "a file where the folder should be");
    std::string message;
    state.showMessage = [&message](const std::string& text) { message = text; };
    writeFile(package, rawPackage({}));
    EXPECT_EQ(ExtractPackage(state, package, "", "", true).error,
              PackageError::WorkFolderUnavailable);
    EXPECT_NE(message.find(folder / "base/"), std::string::npos);
    EXPECT_TRUE(state.WorkFolder.empty());
}

} // namespace
} // namespace zov
