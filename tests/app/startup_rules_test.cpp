/*
 * Tests the startup rules inside this process, with no engine executable: which package an
 * argument and the engine's own path lead to, how the code file and its libraries are merged and
 * when they are refused, and what finishing a run leaves of the work folder. Each test works in a
 * fresh folder that TearDown removes. The engine that finishRun needs runs on NoWindows, so no
 * display is used.
 */
#include "../support/test_folder.h"
#include "dispatcher.h"
#include "engine.h"
#include "package_state.h"
#include "startup_rules.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace zov {
namespace {

namespace fs = std::filesystem;

// Gives a clock fixed at 0 and returns 1 from every message box, which is enough for an Engine to
// be built and finished.
class NoWindows : public Host {
public:
    std::uint32_t tickCount() override { return 0; }
    int showMessage(const std::string&) override { return 1; }
};

class StartupRulesTest : public ::testing::Test {
protected:
    void SetUp() override { folder_ = testing::freshTestFolder("startup_rules"); }
    void TearDown() override { fs::remove_all(folder_); }
    void write(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    fs::path folder_;
};

TEST_F(StartupRulesTest, ChoosesThePackageOrTheMessage) {
    const std::string existing = (folder_ / "demo.zov").string();
    write(existing, "x");
    struct Case {
        const char* name;
        std::string argument;
        std::string own;
        std::string path;
        std::string message;
    };
    // The two cases with no argument trace the path from the engine's own name: folder/demo and
    // folder/demo.EXE both lead to folder/demo.zov, the file written above. An argument ending in
    // capital .ZOV is expected to bring the plain version message, not the one a missing .zov
    // gets.
    const Case cases[] = {
        {"existing package", existing, "/opt/zovengine", existing, ""},
        {"package beside the engine", "", (folder_ / "demo").string(), existing, ""},
        {"a Windows-style engine name", "", (folder_ / "demo.EXE").string(), existing, ""},
        {"missing package", "/nowhere/a.zov", "", "",
         "Cannot find /nowhere/a.zov##ZovEngine version 304"},
        {"not a package", "/etc/hosts", "", "", "Cannot read this file : /etc/hosts"},
        {"extension in capitals", "/x/A.ZOV", "", "", "zovEngine version 304"},
        {"nothing at all", "", "", "", "zovEngine version 304"},
    };
    for (const auto& c : cases) {
        const PackageChoice choice = choosePackage(c.argument, c.own);
        EXPECT_EQ(choice.path, c.path) << c.name;
        EXPECT_EQ(choice.message, c.message) << c.name;
    }
    // Blanks around the switch and its letter case are expected not to matter, but a longer word
    // is not taken as the switch.
    EXPECT_TRUE(isNoRestart(" /NoRestart "));
    EXPECT_FALSE(isNoRestart("/norestarts"));
    EXPECT_EQ(packageBaseName("/a/b/Demo.zov"), "Demo");
}

TEST_F(StartupRulesTest, LibrariesFollowTheCodeOnTheirOwnLines) {
    const std::string folder = folder_.string() + "/";
    EXPECT_FALSE(mergeCode(folder).codeFound);
    const std::string inverted = "\xAB\xCD"; // a line without its final break
    write(folder_ / "identity.qexe", inverted);
    write(folder_ / "_identity.lib", "\x11\xF2\xF5");
    write(folder_ / "_identity2.lib", "\x22");
    const MergedCode merged = mergeCode(folder);
    EXPECT_TRUE(merged.codeFound);
    EXPECT_TRUE(merged.librariesRead);
    // The expected bytes trace the joining: the two bytes that close the first library, \xF2\xF5,
    // are put after the code, which lacks them; nothing is added after the first library, which
    // already ends with them; and the last library comes as written.
    EXPECT_EQ(merged.code, std::string("\xAB\xCD\xF2\xF5\x11\xF2\xF5\x22"));
    // The code file itself stays as packed.
    EXPECT_EQ(fs::file_size(folder_ / "identity.qexe"), 2u);
}

TEST_F(StartupRulesTest, CodeTooLargeIsNotRead) {
    const std::string folder = folder_.string() + "/";
    // Sparse files: their sizes add up to more than the line store takes, with the libraries.
    write(folder_ / "identity.qexe", "");
    write(folder_ / "_identity.lib", "");
    // resize_file gives the files their sizes without writing data: 200 MiB and 100 MiB, 314572800
    // bytes together, which mergeCode is expected to refuse whole rather than read in part.
    fs::resize_file(folder_ / "identity.qexe", 200u << 20);
    fs::resize_file(folder_ / "_identity.lib", 100u << 20);
    const MergedCode merged = mergeCode(folder);
    EXPECT_TRUE(merged.codeFound);
    EXPECT_TRUE(merged.tooLarge);
    EXPECT_TRUE(merged.code.empty());
}

TEST_F(StartupRulesTest, WorkFolderGoesUnlessKept) {
    NoWindows host;
    for (const bool keep : {true, false}) {
        Engine engine(host, languageCommands());
        const fs::path work = folder_ / (keep ? "kept" : "removed");
        fs::create_directories(work);
        write(work / "identity.qexe", "x");
        write(work / "picture.jpg", "y");
        // The trailing slash gives WorkFolder the same form as the folder strings passed to
        // mergeCode above.
        stateOf<PackageState>(engine).WorkFolder = work.string() + "/";
        stateOf<PackageState>(engine).KeepWorkFolder = keep;
        finishRun(engine);
        EXPECT_EQ(fs::exists(work / "picture.jpg"), keep);
        EXPECT_EQ(fs::exists(work), keep);
    }
}

TEST_F(StartupRulesTest, DeleteFolderLeavesSubFolders) {
    fs::create_directories(folder_ / "work" / "inner");
    write(folder_ / "work" / "a.txt", "a");
    // Only the files directly inside are expected to go; because the folder still holds inner, it
    // stays as well.
    DeleteFolder((folder_ / "work").string() + "/");
    EXPECT_FALSE(fs::exists(folder_ / "work" / "a.txt"));
    EXPECT_TRUE(fs::exists(folder_ / "work" / "inner")); // never entered, so the folder stays
}

} // namespace
} // namespace zov
