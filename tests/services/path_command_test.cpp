// The path command: the engine's own folders, the user's shell folders through the XDG
// directories, and the fixed system folders.
#include "package_state.h"
#include "services_fixture.h"

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

namespace zov::testing {
namespace {

// Builds on ServicesTest by adding a user-dirs.dirs file in the private config folder and fixed
// work and package paths, so every expected folder in the rows below can be written out in full.
class PathCommandTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The base SetUp leaves engine empty when it could not start one, and then there is no
        // package state to fill in.
        if (!engine) return;
        // The user's own desktop folder, as xdg-user-dirs records it.
        std::ofstream(folder_ / "config" / "user-dirs.dirs")
            << "XDG_DESKTOP_DIR=\"$HOME/Desk top\"\nXDG_MUSIC_DIR=\"$HOME/Tunes\"\n";
        // The work folder already ends in a slash and holds a space, so path.rsc must join without
        // doubling the slash and keep the space; "img\a.png" becomes "/tmp/work folder/img/a.png"
        // with the backslash turned into a slash.
        stateOf<PackageState>(*engine).WorkFolder = "/tmp/work folder/";
        // path.app answers with the folder holding this package file, "/home/someone/Games/",
        // never with the file itself.
        stateOf<PackageState>(*engine).PackagePath = "/home/someone/Games/GAME.zov";
        // The desktop and music entries above are written with $HOME, so the expected results for
        // them are built from this value.
        home_ = std::getenv("HOME");
    }
    std::string config() const { return (folder_ / "config").string(); }
    std::string data() const { return (folder_ / "data").string(); }

    std::string home_;
};

// An empty second argument gives the folder with a trailing slash, and a name gives the folder
// joined to that name.
TEST_F(PathCommandTest, FoldersWithAFileName) {
    const struct {
        std::string statement;
        std::string expected;
    } rows[] = {
        {R"(path.rsc(""))", "/tmp/work folder/"},
        {R"(path.rsc("img\a.png"))", "/tmp/work folder/img/a.png"},
        {R"(path.app(""))", "/home/someone/Games/"},
        {R"(path.app("save.txt"))", "/home/someone/Games/save.txt"},
        {R"(path.desktop(""))", home_ + "/Desk top/"},
        {R"(path.desktop("note.txt"))", home_ + "/Desk top/note.txt"},
        {R"(path.other("AppData", "x.txt"))", config() + "/x.txt"},
        {R"(path.other("local appdata", ""))", data() + "/"},
        {R"(path.other("My Music", "a.mp3"))", home_ + "/Tunes/a.mp3"},
        {R"(path.startup("run.desktop"))", config() + "/autostart/run.desktop"},
        {R"(path.startmenu(""))", data() + "/applications/"},
        {R"(path.programs(""))", data() + "/applications/"},
        {R"(path.personal(""))", home_ + "/Documents/"},
        {R"(path.programfiles("tool"))", "/opt/tool"},
        {R"(path.system(""))", "/usr/bin/"},
        {R"(path.windows("share"))", "/usr/share"},
        // Any part of the shell-folder words names a folder; these names have none.
        {R"(path.top("x"))", ""},
        {R"(path.other("NoSuchFolder", "x"))", ""},
    };
    // Even the rows for unknown folder names must leave no error: they answer "" quietly rather
    // than failing the statement.
    for (const auto& row : rows) {
        EXPECT_EQ(run(row.statement), row.expected) << row.statement;
        EXPECT_EQ(lastError(), "") << row.statement;
    }
}

TEST_F(PathCommandTest, TheTemporaryFolderIsMadeAndOurs) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // The temporary folder is made under XDG_RUNTIME_DIR, so the test needs an absolute one, which
    // the session script provides.
    ASSERT_TRUE(runtime && *runtime == '/') << "run inside tools/test-session.sh";
    const std::string folder = std::string(runtime) + "/duzedizuv/";
    EXPECT_EQ(run(R"(path.temp("a.txt"))"), folder + "a.txt");
    EXPECT_EQ(run(R"(path.temp(""))"), folder);
    // After the two calls the folder must exist as a directory with mode 0700 that belongs to the
    // running user.
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, ::getuid());
}

// Near misses of known words are not taken as prefixes: each one falls through to the
// unknown-keyword error.
TEST_F(PathCommandTest, OtherWordsGoToTheFallback) {
    for (const char* statement : {"path.tmp()", "path.programfile()", "path.desktops()"})
        expectError(statement, "Syntax Error or Unknown keyword or function");
}

} // namespace
} // namespace zov::testing
