/*
 * Creates and removes the private folder of each services test. XDG_CONFIG_HOME and XDG_DATA_HOME
 * are pointed into it before DesktopTest::SetUp starts the engine, so the engine sees them. The
 * package then gets family and package ids, which packageArea joins into the settings key the
 * package's commands use.
 */
#include "services_fixture.h"

#include "../support/test_folder.h"
#include "package_state.h"

#include <cstdlib>
#include <unistd.h>

namespace zov::testing {

void ServicesTest::SetUp() {
    folder_ = freshTestFolder("services");
    std::filesystem::create_directories(folder_ / "config");
    std::filesystem::create_directories(folder_ / "data");
    ::setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
    DesktopTest::SetUp();
    if (!engine) return;
    // Each id ends in the process id, so test processes running at once get different keys.
    family_ = "FAM" + std::to_string(::getpid());
    package_ = "PKG" + std::to_string(::getpid());
    stateOf<PackageState>(*engine).RunningFamilyId = family_;
    stateOf<PackageState>(*engine).CurrentHeader.familyId = family_;
    stateOf<PackageState>(*engine).CurrentHeader.packageId = package_;
}

void ServicesTest::TearDown() {
    DesktopTest::TearDown();
    std::filesystem::remove_all(folder_);
}

std::string ServicesTest::packageArea() const {
    return "Software\\duzedizuv\\" + family_ + "\\" + package_;
}

} // namespace zov::testing
