// zov build, zov info and zov extract run as programs: a round trip through all three, failures
// named with their cause, hostile packages, and packages that cannot be read.
#include "package_format.h"
#include "raw_package.h"
#include "tool_runner.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iomanip>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace zov {
namespace {

using namespace zov::test;

// True when part occurs anywhere in text; an empty part always matches, because find of an empty
// string returns 0.
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// ToolTest gives each test its own temporary folder, and run changes into it first, so "app" and
// every package path below are relative to that folder.
class ZovPackageTool : public ToolTest {
protected:
    // A folder "app" with a script source, a text file, a picture, a second source and a file
    // the builder always passes over.
    void makeApp(const std::string& identitySource = "event.initialize\n&x = 1\nevent.end\n") {
        fs::create_directory(dir / "app");
        writeFile(dir / "app/identity.q", identitySource);
        writeFile(dir / "app/notes.txt", "hello notes, hello notes");
        writeFile(dir / "app/logo.jpg", "JPEGDATA");
        // A default build packs three entries and leaves this source out; it is packed only with
        // --with-sources, as the next test shows.
        writeFile(dir / "app/helper.q", "f(1)\n");
        writeFile(dir / "app/skip.def", "definitions");
    }
};

// Builds with every header option, then checks the build summary, the compiled file beside the
// source, the info listing, and a full and a filtered extract.
TEST_F(ZovPackageTool, BuildInfoAndExtractRoundTrip) {
    makeApp();
    const RunResult built =
        run({"build", "app", "-o", "app.zov", "--package-id", "12ABCD3456EFGH78", "--origin-id",
             "ORIGIN", "--family-id", "FAM01", "--short", "Short text", "--long=A longer text"});
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_EQ(built.out, "app.zov: 3 files, package id 12ABCD3456EFGH78\n");
    // The code file beside the source is what zov compile makes of it.
    ASSERT_EQ(run({"compile", "app/identity.q", "-o", "expected.qexe"}).status, 0);
    // The build leaves identity.qexe in app, and it must match byte for byte what a plain compile
    // of the same source writes.
    EXPECT_EQ(readFile(dir / "app/identity.qexe"), readFile(dir / "expected.qexe"));

    // Stored sizes come from the package; plain sizes from the files that went in.
    const PackageDirectory directory = ReadPackageDirectory((dir / "app.zov").string());
    ASSERT_EQ(directory.entries.size(), 3u);
    std::ostringstream expected;
    expected << "package id:  12ABCD3456EFGH78\norigin id:   ORIGIN\nfamily id:   FAM01\n"
                "short text:  Short text\nlong text:   A longer text\nfiles:       3\n\n"
             << std::setw(12) << "stored" << std::setw(12) << "plain"
             << "  name\n";
    // Entries come back sorted by name. The two ending in "__" carry compressed data: a "__" entry
    // holding raw bytes fails extract as damaged compressed data. logo.jpg has no such suffix.
    const std::vector<std::string> packed = {"identity.qexe__", "logo.jpg", "notes.txt__"};
    for (std::size_t i = 0; i < packed.size(); ++i) {
        ASSERT_EQ(directory.entries[i].name, packed[i]);
        // plainName must name a file under app, because the listing's plain size is read from
        // there.
        const std::string plainName = directory.entries[i].plainName();
        // Each row has two right-aligned columns, 12 wide. The stored size comes from the package
        // directory and the plain size from the file on disk, followed by the stored name with its
        // suffix.
        expected << std::setw(12) << directory.entries[i].size << std::setw(12)
                 << fs::file_size(dir / "app" / plainName) << "  " << packed[i] << "\n";
    }
    const RunResult info = run({"info", "app.zov"});
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(info.out, expected.str());

    const RunResult extracted = run({"extract", "app.zov", "out"});
    EXPECT_EQ(extracted.status, 0) << extracted.err;
    // Extract restores the plain names without "__", and each file equals in bytes the one that
    // went in.
    EXPECT_EQ(extracted.out, "3 files extracted into out\n");
    EXPECT_EQ(files("out"), (std::vector<std::string>{"identity.qexe", "logo.jpg", "notes.txt"}));
    for (const char* name : {"identity.qexe", "logo.jpg", "notes.txt"})
        EXPECT_EQ(readFile(dir / "out" / name), readFile(dir / "app" / name)) << name;

    // The filter gives the plain name in capitals and still selects notes.txt, so matching ignores
    // case; only that entry is written.
    const RunResult filtered = run({"extract", "app.zov", "one", "--filter", "NOTES.TXT"});
    EXPECT_EQ(filtered.status, 0) << filtered.err;
    EXPECT_EQ(files("one"), std::vector<std::string>{"notes.txt"});
}

TEST_F(ZovPackageTool, BuildDrawsAnIdAndPacksSourcesOnRequest) {
    makeApp();
    // "^^" separates the filter's names. With --with-sources the source helper.q is packed as
    // well, and the filter keeps just these two, both stored with "__".
    ASSERT_EQ(
        run({"build", "app", "-o", "app.zov", "--with-sources", "--filter", "helper.q^^notes.txt"})
            .status,
        0);
    const PackageDirectory directory = ReadPackageDirectory((dir / "app.zov").string());
    // With no --package-id the tool draws one: sixteen characters, digits and capitals in the same
    // 2-4-4-4-2 pattern as 12ABCD3456EFGH78.
    EXPECT_TRUE(std::regex_match(directory.header.packageId,
                                 std::regex("[0-9]{2}[A-Z]{4}[0-9]{4}[A-Z]{4}[0-9]{2}")))
        << directory.header.packageId;
    std::vector<std::string> names;
    for (const PackageEntry& entry : directory.entries)
        names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string>{"helper.q__", "notes.txt__"}));
}

TEST_F(ZovPackageTool, SourceErrorStopsTheBuildAndKeepsTheOldPackage) {
    makeApp();
    ASSERT_EQ(run({"build", "app", "-o", "app.zov"}).status, 0);
    const std::string before = readFile(dir / "app.zov");
    const std::string code = readFile(dir / "app/identity.qexe");

    writeFile(dir / "app/identity.q", "event.initialize\n&x = \"abc\nevent.end\n");
    const RunResult result = run({"build", "app", "-o", "app.zov"});
    EXPECT_EQ(result.status, 1);
    // The error names the source relative to the test folder, with its line number, then repeats
    // the line indented by four spaces.
    EXPECT_EQ(result.err, "app/identity.q:2: error: unclosed double quote\n    &x = \"abc\n");
    // The failed build overwrites neither the earlier package nor the earlier compiled file.
    EXPECT_EQ(readFile(dir / "app.zov"), before);
    EXPECT_EQ(readFile(dir / "app/identity.qexe"), code);
}

TEST_F(ZovPackageTool, BuildFailuresNameTheirCause) {
    makeApp();
    struct Row {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    // A 45-character file name is more than a stored entry name may hold, so this folder cannot be
    // packed.
    const std::string longName(45, 'n');
    fs::create_directory(dir / "long");
    writeFile(dir / "long" / longName, "x");
    // Status 1 marks a failure while doing the work. Status 2 marks a command-line mistake, such
    // as an overlong option or a missing -o.
    const Row rows[] = {
        {"a name too long",
         {"build", "long", "-o", "out.zov"},
         1,
         "zov build: the name " + longName + " is too long"},
        {"no folder for the package",
         {"build", "app", "-o", "absent/out.zov"},
         1,
         "zov build: cannot create or write absent/out.zov"},
        {"no such folder",
         {"build", "absent", "-o", "out.zov"},
         1,
         "zov build: absent is not a folder"},
        {"package inside the folder",
         {"build", "app", "-o", "app/out.zov"},
         1,
         "must not be inside app"},
        {"id longer than its field",
         {"build", "app", "-o", "out.zov", "--package-id", "12345678901234567"},
         2,
         "zov build: --package-id is longer than 16 characters"},
        {"family id longer than its field",
         {"build", "app", "-o", "out.zov", "--family-id", "12345678901"},
         2,
         "zov build: --family-id is longer than 10 characters"},
        {"no package file", {"build", "app"}, 2, "zov build: no package file"},
    };
    for (const Row& row : rows) {
        const RunResult result = run(row.args);
        EXPECT_EQ(result.status, row.status) << row.name;
        EXPECT_TRUE(contains(result.err, row.message)) << row.name << ": " << result.err;
        // A failed build must leave no package, neither where it was asked for nor inside the
        // source folder.
        EXPECT_FALSE(fs::exists(dir / "out.zov")) << row.name;
        EXPECT_FALSE(fs::exists(dir / "app/out.zov")) << row.name;
    }
    // The first two failures run again to check that their messages also carry a numeric code: 5
    // for the long name and 1 for the unwritable path.
    EXPECT_TRUE(contains(run(rows[0].args).err, "(code 5)"));
    EXPECT_TRUE(contains(run(rows[1].args).err, "(code 1)"));
}

TEST_F(ZovPackageTool, ExtractNamesSkippedEntriesAndWritesNothingOutside) {
    // rawPackage writes a package by hand, so names and data can be ones the builder never makes:
    // a name climbing out with "..", a good entry, a name holding an escape byte, and a "__" entry
    // whose data is not compressed.
    writeFile(dir / "hostile.zov",
              rawPackage({rawEntry("../escape.txt", "outside"), rawEntry("ok.txt", "fine"),
                          rawEntry("x/\x1b[2Jy", "terminal"), rawEntry("bad.txt__", "xx")}));
    const RunResult result = run({"extract", "hostile.zov", "out"});
    EXPECT_EQ(result.status, 1);
    // Each skipped entry is named with its reason, and the escape byte is spelled out as \x1B
    // rather than printed as the raw byte.
    EXPECT_EQ(result.err, "zov extract: skipped ../escape.txt: unsafe name\n"
                          "zov extract: skipped x/\\x1B[2Jy: unsafe name\n"
                          "zov extract: skipped bad.txt__: damaged compressed data\n");
    // The good entry is still extracted; the skips make the status 1 and are counted in the
    // summary.
    EXPECT_EQ(result.out, "1 file extracted into out, 3 skipped\n");
    EXPECT_EQ(files("out"), std::vector<std::string>{"ok.txt"});
    // Nothing appears beside the package, so the ".." entry wrote no escape.txt outside out.
    EXPECT_EQ(files(), (std::vector<std::string>{"hostile.zov", "out"}));
    EXPECT_EQ(readFile(dir / "out/ok.txt"), "fine");
}

TEST_F(ZovPackageTool, UnreadablePackagesFailInfoAndExtract) {
    makeApp();
    ASSERT_EQ(run({"build", "app", "-o", "app.zov"}).status, 0);
    const std::string whole = readFile(dir / "app.zov");
    // The first 400 bytes still hold the header, so info prints it before failing; the first 100
    // bytes do not, and info prints no header.
    writeFile(dir / "cut.zov", whole.substr(0, 400));
    writeFile(dir / "short.zov", whole.substr(0, 100));
    PackageHeader header;
    header.packageId = "12ABCD3456EFGH78";
    // A package whose file-count field reads "three" instead of digits, with no entries.
    writeFile(dir / "count.zov", rawPackage(header, "three", {}));
    struct Row {
        const char* package;
        bool showsHeader;
        std::string message;
    };
    const Row rows[] = {
        {"absent.zov", false, "the package does not exist"},
        {"cut.zov", true, "the package ends before its directory says"},
        {"short.zov", false, "the package ends before its directory says (100 bytes"},
        {"count.zov", true, "the file count is not a number"},
    };
    for (const Row& row : rows) {
        const RunResult info = run({"info", row.package});
        EXPECT_EQ(info.status, 1) << row.package;
        // rfind at position 0 returning 0 means err starts with the tool name, the package name
        // and the message.
        EXPECT_EQ(info.err.rfind(std::string("zov info: ") + row.package + ": " + row.message, 0),
                  0u)
            << info.err;
        EXPECT_EQ(contains(info.out, "package id:"), row.showsHeader) << row.package;

        const RunResult extracted = run({"extract", row.package, "out"});
        EXPECT_EQ(extracted.status, 1) << row.package;
        // Extract gives the same message without any parenthesised detail. The text is cut at "
        // (", and when there is none, find gives npos and substr keeps the whole text.
        EXPECT_EQ(extracted.err, std::string("zov extract: cannot read ") + row.package + ": " +
                                     std::string(row.message.substr(0, row.message.find(" ("))) +
                                     "\n");
        // No output folder is created when the package cannot be read.
        EXPECT_FALSE(fs::exists(dir / "out")) << row.package;
    }
}

TEST_F(ZovPackageTool, HelpAndCommandLineMistakes) {
    for (const char* command : {"build", "extract", "info"}) {
        const RunResult help = run({command, "--help"});
        EXPECT_EQ(help.status, 0) << command;
        // Help goes to standard output with status 0 and begins with the usage line of that
        // command.
        EXPECT_EQ(help.out.rfind(std::string("usage: zov ") + command, 0), 0u) << help.out;
    }
    const std::vector<std::vector<std::string>> mistakes = {
        {"build"},
        {"build", "app", "-o"},
        {"build", "a", "b", "-o", "x.zov"},
        {"build", "app", "-o", "x.zov", "--with-sources=1"},
        {"extract", "a.zov"},
        {"extract", "a.zov", "out", "--bogus"},
        {"info"},
        {"info", "a.zov", "b.zov"},
    };
    for (const auto& args : mistakes) {
        const RunResult result = run(args);
        EXPECT_EQ(result.status, 2) << args.size();
        // The usage shown is the one for the mistyped command, args[0].
        EXPECT_TRUE(contains(result.err, "usage: zov " + args[0])) << result.err;
    }
    // The folder is empty because run removes its .out and .err files and no mistake created
    // anything.
    EXPECT_TRUE(files().empty());
}

} // namespace
} // namespace zov
