// Launchers written by `shortcut.create` in a real engine: accepted by desktop-file-validate,
// read back key by key, and started with `gio launch` as a desktop starts them.
#include "../support/script_package.h"
#include "../support/test_folder.h"
#include "engine_process.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace zov::testing {
namespace {

namespace fs = std::filesystem;

// The output and exit status of a command line.
std::pair<std::string, int> runCommand(const std::string& command) {
    std::string output;
    // Stderr is merged into the output so that desktop-file-validate's complaints are captured. If
    // popen fails, the output is empty and the status is -1.
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    // pclose returns the wait status, which is 0 only for a normal exit with code 0.
    const int status = pipe ? ::pclose(pipe) : -1;
    return {output, status};
}

// The keys of the launcher's "[Desktop Entry]" group.
std::map<std::string, std::string> launcherKeys(const fs::path& file) {
    std::map<std::string, std::string> keys;
    std::ifstream in(file);
    // Each line is split at its first '=', so values may contain '='. Lines with no '=', such as
    // the group header, are skipped.
    for (std::string line; std::getline(in, line);)
        if (const auto equals = line.find('='); equals != std::string::npos)
            keys[line.substr(0, equals)] = line.substr(equals + 1);
    return keys;
}

class ShortcutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both the engine and gio launch need an X display, so the tests are skipped without one.
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs an X display (run the tests inside tools/test-session.sh)";
        folder_ = freshTestFolder("shortcut");
        // "my games" contains a space, to check how the launcher quotes the package path in Exec
        // and Path.
        fs::create_directories(folder_ / "my games");
        fs::create_directories(folder_ / "links");
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Packs a package that runs `source` and ends.
    std::string package(const std::string& name, const std::string& source) {
        const fs::path sourceFolder = folder_ / (name + "_source");
        // The source is wrapped in an initialize event that ends with app.close(), so the engine
        // exits by itself.
        writeCompiledCode(sourceFolder, "event.initialize\n" + source + "app.close()\nevent.end\n");
        const std::string path = (folder_ / "my games" / (name + ".zov")).string();
        // The process id goes into the package's identifier, so test runs happening at the same
        // time do not share one.
        packFolder(sourceFolder, path, "SHORTCUT" + name + std::to_string(::getpid()), "shortcuts");
        return path;
    }
    void runPackage(const std::string& path) {
        // With these variables set, messages show up as "zov-message:" lines and errors as
        // "zov-error:" lines in the engine's output.
        EngineProcess engine({ZOV_ENGINE_PATH, path}, {"ZOV_MESSAGEBOX=1", "ZOV_TRACE_ERRORS=1"});
        ASSERT_EQ(engine.waitForExit(), 0);
        for (const std::string& line : engine.lines())
            EXPECT_FALSE(line.starts_with("zov-error:")) << line;
    }

    fs::path folder_;
};

TEST_F(ShortcutTest, ALauncherToAPackageIsValidAndStartsIt) {
    // The started package shows its second and third parameters joined by "|".
    const std::string started =
        package("started", "system.message(\"started \"app.getparam(2)\"|\"app.getparam(3))\n");
    const fs::path links = folder_ / "links";
    // The arguments are the link path, the target package, the comment, the icon, and the argument
    // string "one 50%".
    runPackage(package("maker", "shortcut.create(\"" + (links / "Play it.lnk").string() + "\", \"" +
                                    started + "\", \"Plays the game\", \"" +
                                    (folder_ / "game.png").string() + "\", \"one 50%\")\n"));

    // ".lnk" became ".desktop", and no temporary file was left beside it.
    const fs::path launcher = links / "Play it.desktop";
    ASSERT_TRUE(fs::exists(launcher));
    // Exactly one entry in the folder means no temporary file was left over from writing the
    // launcher.
    EXPECT_EQ(std::distance(fs::directory_iterator(links), fs::directory_iterator()), 1);
    // The launcher must be executable by its owner.
    EXPECT_NE(fs::status(launcher).permissions() & fs::perms::owner_exec, fs::perms::none);

    const auto [problems, status] = runCommand("desktop-file-validate '" + launcher.string() + "'");
    EXPECT_EQ(status, 0) << problems;
    EXPECT_EQ(problems, "");

    auto keys = launcherKeys(launcher);
    EXPECT_EQ(keys["Type"], "Application");
    EXPECT_EQ(keys["Name"], "Play it");
    EXPECT_EQ(keys["Comment"], "Plays the game");
    EXPECT_EQ(keys["Icon"], (folder_ / "game.png").string());
    EXPECT_EQ(keys["Path"], (folder_ / "my games").string());
    // The engine on the package (quoted for its space), then the arguments, "%" doubled.
    EXPECT_EQ(keys["Exec"], std::string(ZOV_ENGINE_PATH) + " \"" + started + "\" one 50%%");

    EngineProcess launch({"/usr/bin/gio", "launch", launcher.string()},
                         {"ZOV_MESSAGEBOX=1", "ZOV_TRACE_ERRORS=1"});
    // gio launch runs Exec as a desktop would. "one|50%" shows that the arguments were split and
    // that "%%" was turned back into "%".
    EXPECT_TRUE(launch.waitForLine("zov-message: started one|50%")) << "the package did not start";
    // The rest of the output is read so the launched process can finish.
    launch.readUntilClosed();
}

// A link name without an extension gains ".desktop", and the two empty arguments leave out Comment
// and Icon. A URL target opens through xdg-open. A folder that does not exist, or an empty link
// path, writes nothing.
TEST_F(ShortcutTest, TargetsAndFoldersThatAreNotPackages) {
    const fs::path links = folder_ / "links";
    const std::string script = (folder_ / "tool.sh").string();
    std::ofstream(script) << "#!/bin/sh\n";
    fs::permissions(script, fs::perms::owner_all);
    runPackage(package("maker", "shortcut.create(\"" + (links / "tool").string() + "\", \"" +
                                    script + "\", , , \"-v\")\n" + "shortcut.create(\"" +
                                    (links / "site.desktop").string() +
                                    "\", \"https://example.org/a b\")\n" + "shortcut.create(\"" +
                                    (folder_ / "missing" / "x.lnk").string() + "\", \"" + script +
                                    "\")\n" + "shortcut.create(\"\", \"" + script + "\")\n"));

    EXPECT_EQ(launcherKeys(links / "tool.desktop")["Exec"], script + " -v");
    EXPECT_EQ(launcherKeys(links / "tool.desktop").count("Comment"), 0u);
    EXPECT_EQ(launcherKeys(links / "site.desktop")["Exec"], "xdg-open \"https://example.org/a b\"");
    for (const char* name : {"tool.desktop", "site.desktop"}) {
        const auto [problems, status] =
            runCommand("desktop-file-validate " + (links / name).string());
        EXPECT_EQ(status, 0) << name << ": " << problems;
    }
    // A folder that does not exist takes no launcher, and nothing is left behind.
    EXPECT_FALSE(fs::exists(folder_ / "missing"));
    // Only tool.desktop and site.desktop are in the links folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(links), fs::directory_iterator()), 2);
}

} // namespace
} // namespace zov::testing
