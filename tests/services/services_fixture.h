// The desktop engine in the test process with private settings: XDG_CONFIG_HOME and
// XDG_DATA_HOME point into a folder of the test's own, and the package has ids of its own.
#pragma once

#include "../desktop/desktop_fixture.h"
#include "settings_store.h"

#include <filesystem>
#include <string>

namespace zov::testing {

class ServicesTest : public DesktopTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The store the engine's commands use.
    SettingsStore& store() { return settingsOf(*engine); }
    // Software\duzedizuv\<family>\<package>
    std::string packageArea() const;

    std::filesystem::path folder_;
    std::string family_;
    std::string package_;
};

} // namespace zov::testing
