// Runs the services conformance package in the real engine. The script writes one line per
// check, "ok NAME" or "FAIL NAME: ...", separated by "|"; every check of its source must come
// back "ok", so a check that silently stops running fails here too.
#include "engine_process.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace zov::testing {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::string piece;
    std::istringstream in(text);
    while (std::getline(in, piece, separator))
        pieces.push_back(piece);
    return pieces;
}

// The names of the checks the script makes: the first argument of every check(...) call.
std::vector<std::string> checkNames(const std::string& source) {
    static const std::regex call(R"(^\s*check\(([^,]+),)");
    std::vector<std::string> names;
    for (const std::string& line : split(source, '\n')) {
        std::smatch match;
        if (std::regex_search(line, match, call)) names.push_back(match[1]);
    }
    return names;
}

TEST(ConformanceTest, ServicesBehaveAsScriptsExpect) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run the tests inside tools/test-session.sh)";
    const fs::path folder =
        fs::temp_directory_path() / ("conformance_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "config");
    const fs::path results = folder / "results.txt";

    EngineProcess engine({ZOV_ENGINE_PATH, ZOV_SERVICES_PACKAGE, results.string()},
                         {"ZOV_MESSAGEBOX=1", "ZOV_TRACE_ERRORS=1",
                          "XDG_CONFIG_HOME=" + (folder / "config").string()});
    ASSERT_EQ(engine.waitForExit(std::chrono::seconds(60)), 0);
    for (const std::string& line : engine.lines())
        EXPECT_EQ(line.rfind("zov-error: ", 0), std::string::npos) << line;

    const std::vector<std::string> lines = split(readFile(results), '|');
    const std::vector<std::string> names = checkNames(readFile(ZOV_SERVICES_SOURCE));
    ASSERT_FALSE(names.empty());
    ASSERT_EQ(lines.size(), names.size()) << readFile(results);
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(lines[i], "ok " + names[i]);
    fs::remove_all(folder);
}

} // namespace
} // namespace zov::testing
