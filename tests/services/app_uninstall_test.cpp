// app.uninstall: entries of installed programs in a settings store of the test's own.
#include "messages.h"
#include "services_fixture.h"

namespace zov::testing {
namespace {

using AppUninstallTest = ServicesTest;

// Entries are written under this path in the test's own store, below the LocalMachine root.
constexpr std::string_view kFolder = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// Gives the key path of one entry, for example kFolder followed by "\Clock".
std::string entry(std::string_view name) {
    return std::string(kFolder) + "\\" + std::string(name);
}

// Creating an entry with only a name still writes all seven values, leaving the rest empty.
// URLInfoAbout takes the same text as the help link.
TEST_F(AppUninstallTest, CreateWritesEveryValue) {
    expectRows({
        {"app.uninstall.create(\"Clock\")", ""},
        {"app.uninstall.create(\"Weather\", \"zovengine /opt/w/uninstall.zov\", \"/opt/w\", "
         "\"Sky Works\", \"https://example.org/help\", \"/opt/w/icon.png\")",
         ""},
    });
    struct Value {
        std::string_view key;
        std::string_view name;
        std::string_view text;
    };
    const Value values[] = {
        // With the name only, the other values are there and empty.
        {"Clock", "DisplayName", "Clock"},
        {"Clock", "UninstallString", ""},
        {"Clock", "InstallLocation", ""},
        {"Clock", "Publisher", ""},
        {"Clock", "HelpLink", ""},
        {"Clock", "URLInfoAbout", ""},
        {"Clock", "DisplayIcon", ""},
        {"Weather", "DisplayName", "Weather"},
        {"Weather", "UninstallString", "zovengine /opt/w/uninstall.zov"},
        {"Weather", "InstallLocation", "/opt/w"},
        {"Weather", "Publisher", "Sky Works"},
        {"Weather", "HelpLink", "https://example.org/help"},
        {"Weather", "URLInfoAbout", "https://example.org/help"},
        {"Weather", "DisplayIcon", "/opt/w/icon.png"},
    };
    for (const auto& v : values) {
        const auto read = store().readValue(SettingsRoot::LocalMachine, entry(v.key), v.name);
        // Each value must exist and hold text, not just be present.
        ASSERT_TRUE(read && read->text) << v.key << " " << v.name;
        EXPECT_EQ(*read->text, v.text) << v.key << " " << v.name;
    }
}

TEST_F(AppUninstallTest, RemoveDeletesOneEntryOnly) {
    run("app.uninstall.create(\"Clock\", \"remove clock\")");
    run("app.uninstall.create(\"Weather\")");
    // A name that names no entry removes nothing, least of all every entry.
    for (const char* statement : {"app.uninstall.remove(\"\")", "app.uninstall.remove(\"\\\\\")",
                                  "app.uninstall.create(\"\")"})
        expectRows({{statement, ""}});
    EXPECT_TRUE(store().keyExists(SettingsRoot::LocalMachine, entry("Clock")));
    // A DisplayName here would mean the empty create wrote into the Uninstall folder itself.
    EXPECT_FALSE(store().readValue(SettingsRoot::LocalMachine, kFolder, "DisplayName"));

    expectRows({{"app.uninstall.remove(\"clock\")", ""}}); // names compare without case
    EXPECT_FALSE(store().keyExists(SettingsRoot::LocalMachine, entry("Clock")));
    EXPECT_TRUE(store().keyExists(SettingsRoot::LocalMachine, entry("Weather")));
    // The uninstall command has no "list" keyword.
    expectError("app.uninstall.list()", messages::kUnknownKeyword);
}

} // namespace
} // namespace zov::testing
