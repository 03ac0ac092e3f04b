// Runs the real tool binary inside a temporary folder of its own and captures what it prints.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace zov::test {

namespace fs = std::filesystem;

inline constexpr const char* kZov = ZOV_TOOL_PATH;

inline std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void writeFile(const fs::path& path, const std::string& data) {
    std::ofstream(path, std::ios::binary) << data;
}

inline std::string shellQuoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct RunResult {
    int status;
    std::string out;
    std::string err;
};

class ToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zov_tool_test.XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs zov inside the test folder, so that relative names appear in its messages.
    RunResult run(const std::vector<std::string>& args) const {
        std::string command = "cd " + shellQuoted(dir.string()) + " && " + shellQuoted(kZov);
        for (const auto& arg : args)
            command += " " + shellQuoted(arg);
        command += " >" + shellQuoted((dir / ".out").string()) + " 2>" +
                   shellQuoted((dir / ".err").string());
        const int raw = std::system(command.c_str());
        RunResult result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(dir / ".out"),
                         readFile(dir / ".err")};
        fs::remove(dir / ".out");
        fs::remove(dir / ".err");
        return result;
    }

    // The names in `folder` below the test folder (the test folder itself by default), sorted.
    std::vector<std::string> files(const fs::path& folder = {}) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir / folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
};

} // namespace zov::test
