// The "zov" script command run from compiled source by an engine whose running package was
// built and extracted as start-up does, all inside one temporary folder.
#include "authoring_command.h"
#include "compile_source.h"
#include "compiler.h"
#include "dispatcher.h"
#include "engine.h"
#include "load_code.h"
#include "messages.h"
#include "package_builder.h"
#include "package_extract.h"
#include "run_loop.h"
#include "test_files.h"
#include "variable_access.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace zov {
namespace {

using test::listFolder;
using test::makeFolder;
using test::readFile;
using test::writeFile;

// Host stub: tickCount always reports 0 and showMessage returns 1 without showing anything, so the
// engine gets the same answers on every run.
class QuietHost : public Host {
public:
    std::uint32_t tickCount() override { return 0; }
    int showMessage(const std::string&) override { return 1; }
};

// Every language command in order, plus a "zov" entry bound to zovCommand, so compiled scripts can
// call the command under test.
std::vector<CommandEntry> engineCommands() {
    std::vector<CommandEntry> commands(languageCommands().begin(), languageCommands().end());
    commands.push_back({"zov", zovCommand});
    return commands;
}

// Header of the package the engine runs from. Its text form below lists package id, origin, short
// text, long text and family id. The ids are 16 characters and the family id 10, the same lengths
// that longer values are cut to further down.
const PackageHeader kRunning{"FAMILY0001", "11ABCD2222EFGH33", "00ORIG0000ORIG00", "Running",
                             "The running package"};
// What zov.currentheader.get() returns for kRunning: five fields joined by "^^". A header read
// from a package file, through zov.header.get or ReadHeaderText, has a sixth field, a count such
// as 1 padded with blanks.
const std::string kRunningHeader =
    "11ABCD2222EFGH33^^00ORIG0000ORIG00^^Running^^The running package^^FAMILY0001";

// Splits at each "^^" and keeps empty fields: "a^^^^b" gives {"a", "", "b"}. Text without "^^" is
// its own single field, and a trailing "^^" adds an empty last field. When find returns npos,
// substr takes the rest and the loop returns.
std::vector<std::string> splitFields(const std::string& text) {
    std::vector<std::string> fields;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find("^^", start);
        fields.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return fields;
        start = end + 2;
    }
}

// Entry names in directory order. An unreadable directory records a non-fatal failure naming the
// package, and whatever entries it holds are still returned for the caller to compare.
std::vector<std::string> storedNames(const std::string& package) {
    const PackageDirectory directory = ReadPackageDirectory(package);
    EXPECT_EQ(directory.error, PackageError::None) << package;
    std::vector<std::string> names;
    for (const PackageEntry& entry : directory.entries)
        names.push_back(entry.name);
    return names;
}

// A sequence 0, 1, 2, ... in place of the clock-seeded generator, so that ids can be foreseen.
RandomSource countingFrom(std::uint32_t first) {
    // The counter is the lambda's own mutable capture: each call returns it and then adds one.
    return [next = first]() mutable { return next++; };
}

// Each test gets a fresh temporary folder and an engine running from temp/running.zov, which is
// packed from temp/running with notes.txt in it and then extracted.
class AuthoringCommand : public ::testing::Test {
protected:
    // The base folder is set before extraction, since ExtractPackage is handed this same package
    // state.
    void SetUp() override {
        stateOf<PackageState>(engine).baseFolder = temp / "base";
        makeFolder(temp / "running");
        writeFile(temp / "running/notes.txt", "notes");
        ASSERT_EQ(BuildPackage(temp / "running", temp / "running.zov", kRunning).code,
                  BuildCode::Written);
        ASSERT_TRUE(
            ExtractPackage(stateOf<PackageState>(engine), temp / "running.zov", "", "", true).ok());
        // The path is set after extraction and copied into the script variable "running", so
        // scripts can name the running package file.
        stateOf<PackageState>(engine).PackagePath = temp / "running.zov";
        set("running", stateOf<PackageState>(engine).PackagePath);
    }
    void TearDown() override { stateOf<PackageState>(engine).closeCounters(); }

    void set(std::string_view name, std::string_view value) { AssignVariable(engine, name, value); }

    // Compiles the lines as the body of one event, loads them and fires the event.
    void run(const std::string& body) {
        // The body becomes the handler of event "t" between event.t and event.end. ASSERT_FALSE
        // only returns from run, so after a compile error the calling test goes on and fails its
        // own checks.
        const CompiledSource compiled = compileSource("event.t\n" + body + "\nevent.end\n");
        ASSERT_FALSE(compiled.error) << compiled.error->message << ": " << compiled.error->line;
        loadCodeText(engine, compiled.code);
        // Cleared before firing so that errorRecord holds only what this event reported, which the
        // unknown-word test relies on in its loop.
        engine.errorRecord.clear();
        FireEvent(engine, "t", false, -1, false);
    }

    std::string var(std::string_view name) { return ReadVariable(engine, name).value_or("<none>"); }

    // temp/other.zov, packed from temp/other/ holding x.txt and y.jpg.
    void makeOtherPackage(const PackageHeader& header) {
        makeFolder(temp / "other");
        writeFile(temp / "other/x.txt", "ex");
        writeFile(temp / "other/y.jpg", "why");
        ASSERT_EQ(BuildPackage(temp / "other", temp / "other.zov", header).code,
                  BuildCode::Written);
    }

    // Declared first, so the folder exists before the engine is built and is removed only after
    // the engine and host are destroyed.
    test::TempFolder temp;
    QuietHost host;
    Engine engine{host, engineCommands()};
};

// Given only a source folder and package path, create copies the running texts and family id,
// makes the running package id the origin and draws a new id. The header read before and after
// shows the running one untouched.
TEST_F(AuthoringCommand, CreateWithOnlyFolderAndFileInheritsFromTheRunningPackage) {
    makeFolder(temp / "new");
    writeFile(temp / "new/a.txt", "alpha");
    set("src", temp / "new");
    set("pkg", temp / "new.zov");
    run("&before = zov.currentheader.get()\n"
        "&r = zov.create(&src, &pkg)\n"
        "&after = zov.currentheader.get()\n"
        "&h = zov.header.get(&pkg)");

    EXPECT_EQ(var("r"), "0");
    EXPECT_EQ(var("before"), kRunningHeader);
    EXPECT_EQ(var("after"), kRunningHeader);
    const std::vector<std::string> fields = splitFields(var("h"));
    ASSERT_EQ(fields.size(), 6u) << var("h");
    // Same shape as kRunning.packageId: 2 digits, 4 capitals, 4 digits, 4 capitals, 2 digits, 16
    // characters in all.
    EXPECT_TRUE(std::regex_match(fields[0], std::regex("[0-9]{2}[A-Z]{4}[0-9]{4}[A-Z]{4}[0-9]{2}")))
        << fields[0];
    EXPECT_NE(fields[0], kRunning.packageId);
    EXPECT_EQ(fields[1], kRunning.packageId); // the creating package is the origin
    EXPECT_EQ(fields[2], kRunning.shortText);
    EXPECT_EQ(fields[3], kRunning.longText);
    EXPECT_EQ(fields[4], kRunning.familyId);
    EXPECT_EQ(fields[5], "1           ");
    // a.txt is stored as a.txt__, while added.jpg in the rebuild test is stored under its own
    // name.
    EXPECT_EQ(storedNames(temp / "new.zov"), std::vector<std::string>{"a.txt__"});
}

TEST_F(AuthoringCommand, CreateTakesEveryArgumentAndCutsLongValuesSilently) {
    // Ids are drawn from 0, 1, 2, ..., so the id of the second create can be computed below.
    stateOf<PackageState>(engine).random = countingFrom(0);
    makeFolder(temp / "many");
    for (const char* name : {"a.txt", "b.txt", "c.q"})
        writeFile(temp / (std::string("many/") + name), name);
    set("src", temp / "many");
    set("pkg1", temp / "one.zov");
    set("pkg2", temp / "two.zov");
    set("pid", "ABCDEFGHIJKLMNOPQRST");
    set("oid", "0123456789abcdefXYZ");
    set("short", std::string(60, 'S'));
    set("long", std::string(250, 'L'));
    set("fam", "FAMILYID-TOOLONG");
    // Arguments are source, package, a "^^"-separated file filter, package id, origin, short text,
    // long text, family id and a number; the second call leaves the six middle ones empty. Long
    // values are cut, not refused: pid 20 to 16, oid 19 to 16, short 60 to 50, long 250 to 200,
    // fam to FAMILYID-T. The final 1 shows as a stored count of 2, the 0 as 1.
    run("&r1 = zov.create(&src, &pkg1, \"A.TXT^^c.q\", &pid, &oid, &short, &long, &fam, 1)\n"
        "&r2 = zov.create(&src, &pkg2, \"a.txt^^c.q\",,,,,, 0)\n"
        "&after = zov.currentheader.get()");

    EXPECT_EQ(var("r1"), "0");
    EXPECT_EQ(var("r2"), "0");
    EXPECT_EQ(*ReadHeaderText(temp / "one.zov"),
              "ABCDEFGHIJKLMNOP^^0123456789abcdef^^" + std::string(50, 'S') + "^^" +
                  std::string(200, 'L') + "^^FAMILYID-T^^2           ");
    // The filter matched "A.TXT" to a.txt whatever the case and took c.q. b.txt, not named, stayed
    // out.
    EXPECT_EQ(storedNames(temp / "one.zov"), (std::vector<std::string>{"a.txt__", "c.q__"}));
    // The first call drew an id although it named its own, so the second gets the next one.
    EXPECT_EQ(*ReadHeaderText(temp / "two.zov"),
              RandomId(countingFrom(16)) + "^^" + kRunning.packageId + "^^" + kRunning.shortText +
                  "^^" + kRunning.longText + "^^" + kRunning.familyId + "^^1           ");
    EXPECT_EQ(storedNames(temp / "two.zov"), std::vector<std::string>{"a.txt__"});
    // Even with every field named, create leaves the running header as it was.
    EXPECT_EQ(var("after"), kRunningHeader);
}

TEST_F(AuthoringCommand, CurrentHeaderSetWritesEveryFieldAndRebuildStoresThem) {
    set("long", std::string(210, 'x'));
    // The first set cuts the id to 16 characters, the 210-character long text to 200 and the
    // family id to 10. The second, with one argument, sets the id and empties the other four
    // fields instead of keeping them.
    run("zov.currentheader.set(\"0123456789ABCDEFmore\", \"origin\", \"short\", &long, "
        "\"0123456789tail\")\n"
        "&all = zov.currentheader.get()\n"
        "zov.currentheader.set(\"NEWID\")\n"
        "&one = zov.currentheader.get()\n"
        "&r = zov.rebuild()\n"
        "&h = zov.header.get(&running)\n"
        "&extracted = zov.extracted.familyid()");

    EXPECT_EQ(var("all"),
              "0123456789ABCDEF^^origin^^short^^" + std::string(200, 'x') + "^^0123456789");
    EXPECT_EQ(var("one"), "NEWID^^^^^^^^");
    EXPECT_EQ(var("r"), "0");
    // The rebuilt package stores the header as last set, empty fields included, with a count of 1.
    EXPECT_EQ(var("h"), "NEWID^^^^^^^^^^1           ");
    // The family id of the package read last is not the running family id being set.
    EXPECT_EQ(var("extracted"), kRunning.familyId);
}

// The package file is made read-only first. Rebuild still replaces it with the work folder's
// contents, and the new file is writable by its owner.
TEST_F(AuthoringCommand, RebuildRepacksTheWorkFolderEvenWhenThePackageIsReadOnly) {
    // WorkFolder is joined to the name by plain concatenation, so it is expected to end in a
    // separator.
    writeFile(stateOf<PackageState>(engine).WorkFolder + "added.jpg", "picture");
    ASSERT_EQ(::chmod(stateOf<PackageState>(engine).PackagePath.c_str(), 0444), 0);
    run("&r = zov.rebuild()");

    EXPECT_EQ(var("r"), "0");
    EXPECT_EQ(storedNames(stateOf<PackageState>(engine).PackagePath),
              (std::vector<std::string>{"added.jpg", "notes.txt__"}));
    // Here the stored count reads 2, where the package built in SetUp reads 1.
    EXPECT_EQ(*ReadHeaderText(stateOf<PackageState>(engine).PackagePath),
              kRunningHeader + "^^2           ");
    struct stat info {};
    ASSERT_EQ(::stat(stateOf<PackageState>(engine).PackagePath.c_str(), &info), 0);
    EXPECT_TRUE(info.st_mode & S_IWUSR);
}

TEST_F(AuthoringCommand, FailedRebuildLeavesTheRunningPackageAsItWas) {
    // The file's bytes and the folder listing are taken once, before any rebuild, and
    // expectUnchanged compares both after each failed one.
    const std::string before = readFile(stateOf<PackageState>(engine).PackagePath);
    const std::vector<std::string> files = listFolder(temp.path());
    const auto expectUnchanged = [&](const std::string& what) {
        EXPECT_EQ(readFile(stateOf<PackageState>(engine).PackagePath), before) << what;
        EXPECT_EQ(listFolder(temp.path()), files) << what; // no temporary file left behind
    };
    // A name of 45 characters, and one of 44 that would need 46 once stored with "__".
    for (const std::string& name : {std::string(45, 'n'), std::string(40, 'c') + ".txt"}) {
        // Each bad name is written alone and removed after its run, so each rebuild fails on that
        // one name.
        const std::string path = stateOf<PackageState>(engine).WorkFolder + name;
        writeFile(path, "x");
        run("&r = zov.rebuild()");
        EXPECT_EQ(var("r"), "5") << name;
        expectUnchanged(name);
        std::remove(path.c_str());
    }
    // Without a work folder there is nothing to repack: no empty package replaces the file.
    stateOf<PackageState>(engine).WorkFolder.clear();
    run("&r = zov.rebuild()");
    // An empty WorkFolder gives 1, a different code from the too-long names.
    EXPECT_EQ(var("r"), "1");
    expectUnchanged("no work folder");
}

TEST_F(AuthoringCommand, ExtractReportsTheFamilyReadAndKeepsTheRunningHeader) {
    const PackageHeader other{"OTHERFAM01", "22OTHER3333PKG44", "origin", "Other", "Other long"};
    makeOtherPackage(other);
    makeFolder(temp / "out");
    set("other", temp / "other.zov");
    set("out", temp / "out/");
    run("&before = zov.extracted.familyid()\n"
        "&r = zov.extract(&other, &out)\n"
        "&after = zov.extracted.familyid()\n"
        "&current = zov.currentheader.get()");

    EXPECT_EQ(var("before"), kRunning.familyId);
    // Success is 1 for extract, while create and rebuild report 0.
    EXPECT_EQ(var("r"), "1");
    EXPECT_EQ(var("after"), other.familyId);
    EXPECT_EQ(var("current"), kRunningHeader);
    EXPECT_EQ(listFolder(temp / "out"), (std::vector<std::string>{"x.txt", "y.jpg"}));
    EXPECT_EQ(readFile(temp / "out/x.txt"), "ex");
}

TEST_F(AuthoringCommand, ExtractSelectsFilesAndFailsOnlyWhenThePackageCannotBeRead) {
    // An empty header is enough, since only file selection and results are checked.
    makeOtherPackage({});
    writeFile(temp / "junk.zov", "not a package");
    struct Row {
        const char* name;
        std::string package;
        std::string filter;
        const char* result;
        std::vector<std::string> files;
    };
    // The same path with every '/' turned into '\', to show that extract accepts backslashes as
    // separators.
    std::string backslashed = temp / "other.zov";
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    // Extract gives 1 even when the filter's letter case or the path's separators differ from the
    // package's. It gives 0 only for an absent file or one that is not a package, and a 0 writes
    // nothing.
    const Row rows[] = {
        {"filter in other letter case", temp / "other.zov", "X.TXT", "1", {"x.txt"}},
        {"backslashes as separators", backslashed, "", "1", {"x.txt", "y.jpg"}},
        {"missing package", temp / "absent.zov", "", "0", {}},
        {"not a package", temp / "junk.zov", "", "0", {}},
    };
    for (const Row& row : rows) {
        // The out folder is emptied and remade before each row, so files from an earlier row are
        // not counted again.
        test::removeAll(temp / "out");
        makeFolder(temp / "out");
        set("pkg", row.package);
        set("out", temp / "out");
        set("filter", row.filter);
        run("&r = zov.extract(&pkg, &out, &filter)\n&current = zov.currentheader.get()");
        EXPECT_EQ(var("r"), row.result) << row.name;
        EXPECT_EQ(listFolder(temp / "out"), row.files) << row.name;
        // No row, failed or not, changes the running header.
        EXPECT_EQ(var("current"), kRunningHeader) << row.name;
    }
}

TEST_F(AuthoringCommand, HeaderGetGivesNothingForMissingFilesAndFolders) {
    set("missing", temp / "absent.zov");
    set("folder", temp / "running");
    // A folder given as the package path is treated like a missing file.
    run("&h = zov.header.get(&running)\n"
        "&m = zov.header.get(&missing)\n"
        "&f = zov.header.get(&folder)");

    EXPECT_EQ(var("h"), kRunningHeader + "^^1           ");
    // Nothing is assigned as the empty text; a header, even of empty fields, has its "^^".
    EXPECT_EQ(var("m"), "");
    EXPECT_EQ(var("f"), "");
}

// Each row's result is the compiler's code as text: 1 compiled, also for a comment-only line, 100
// unclosed quote, 101 unbalanced parentheses, 201 malformed if, 202 for without arguments.
TEST_F(AuthoringCommand, CodeCompileReturnsTheCompilerResultCode) {
    // The element array of script variable src, created if absent, so each row can replace its
    // contents whole.
    const auto source = [&]() -> std::vector<std::string>& {
        return engine.variables[engine.variables.findOrCreate("src")].elements;
    };
    struct Row {
        const char* source;
        const char* code;
    };
    const Row rows[] = {
        {"window.left = 5", "1"},   {"// only a comment", "1"}, {"&x = \"open", "100"},
        {"window.create(a", "101"}, {"if.x(1, 2)", "201"},      {"for", "202"},
    };
    for (const Row& row : rows) {
        source() = {row.source};
        // The variable is named bare, src, not as the reference &src.
        run("&r = zov.code.compile(src, 0)");
        EXPECT_EQ(var("r"), row.code) << row.source;
    }

    // The index is integer arithmetic, 0 when left out; only that element is compiled.
    source() = {"f(1)", "g(2)"};
    run("&second = zov.code.compile(src, 3-2)");
    EXPECT_EQ(var("second"), "1");
    // Only element 1 changed, and to exactly what compileLine makes of it.
    EXPECT_EQ(source(), (std::vector<std::string>{"f(1)", compileLine("g(2)").text}));
    run("&first = zov.code.compile(src)\n&missing = zov.code.compile(nosuchvariable, 0)");
    EXPECT_EQ(var("first"), "1");
    EXPECT_EQ(source()[0], compileLine("f(1)").text);
    // A name with no variable gives 2.
    EXPECT_EQ(var("missing"), "2");
}

// Each line holds either a word zov does not know or a known word without the one that must follow
// it, as in zov.header(). Each must leave the unknown-keyword message in errorRecord.
TEST_F(AuthoringCommand, UnknownWordsGoToTheFallback) {
    for (const char* line :
         {"zov.frobnicate()", "zov.header.set(x)", "zov.header()", "zov.currentheader.clear()",
          "zov.extracted.packageid()", "zov.code.run(src)"}) {
        run(line);
        EXPECT_NE(engine.errorRecord.find(messages::kUnknownKeyword), std::string::npos) << line;
    }
    // None of these lines touched the running package: its header still carries count 1.
    EXPECT_EQ(*ReadHeaderText(stateOf<PackageState>(engine).PackagePath),
              kRunningHeader + "^^1           ");
}

} // namespace
} // namespace zov
