// Packages built by a test from source and run by the real engine, inside the desktop session
// of tools/test-session.sh; without a display the test is skipped.
#pragma once

#include "../support/script_package.h"
#include "../support/test_folder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace zov::testing {

namespace fs = std::filesystem;

class EngineRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs an X display (run the tests inside tools/test-session.sh)";
        folder_ = freshTestFolder("engine_run");
        fs::create_directories(folder_ / "source");
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Compiles `source` into the package folder's code file (or `codeName`).
    void addCode(const std::string& source, const std::string& codeName = "identity.qexe") {
        writeCompiledCode(folder_ / "source", source, codeName);
    }
    std::string build() {
        const std::string path = (folder_ / "test.zov").string();
        packFolder(folder_ / "source", path, packageId(), "testfamily");
        return path;
    }
    // Tests run side by side in one session: each package has an id of its own.
    static std::string packageId() { return "ENGINE" + std::to_string(::getpid()); }
    std::vector<std::string> engineEnvironment() const {
        return {"ZOV_MESSAGEBOX=1", "ZOV_TRACE_ERRORS=1"};
    }
    // The work folders of this test's packages that are on disk.
    static int workFolders() {
        int count = 0;
        const fs::path base = fs::path(std::getenv("XDG_RUNTIME_DIR")) / "duzedizuv";
        for (const auto& entry : fs::directory_iterator(base))
            count += entry.path().filename().string().starts_with(packageId() + "-") ? 1 : 0;
        return count;
    }

    fs::path folder_;
};

} // namespace zov::testing
