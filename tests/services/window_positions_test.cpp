// Saved window positions in the settings store: the key and values they take, and a position
// saved by one store found by another on the same file, as by the next run of the engine.
#include "services_fixture.h"
#include "settings_window_positions.h"

namespace zov::testing {
namespace {

// Installs the settings-backed position store before the engine starts. Every test then begins
// with window 1 at left 30, top 40, width 120, height 90.
class WindowPositionsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // If the base setup produced no engine, there is nothing to start.
        if (!engine) return;
        desktop->positionStore = std::make_unique<SettingsWindowPositionStore>(*engine);
        startEngine();
        expectRows({{"window.create()", "1"}, {"window.1.pos.now(30, 40, 120, 90)", ""}});
    }
    std::string positionKey(const std::string& name) const {
        // For example, "Panel" gives <package area>\[Pos]\Panel\, one key per saved name holding
        // the values Left, Top, Width and Height.
        return packageArea() + "\\[Pos]\\" + name + "\\";
    }
    std::optional<std::int64_t> stored(const std::string& name, std::string_view value) {
        const auto found = store().readValue(SettingsRoot::CurrentUser, positionKey(name), value);
        // Gives nullopt when the value is absent. Otherwise it gives the value's integer part.
        return found ? found->integer : std::nullopt;
    }
};

TEST_F(WindowPositionsTest, APositionIsKeptUnderThePackagesKey) {
    // A save with no name files the position under the window's number, so "1" is checked along
    // with "Panel".
    expectRows({{R"(window.1.pos.save("Panel"))", ""}, {"window.1.pos.save()", ""}});
    for (const std::string name : {"Panel", "1"}) {
        EXPECT_EQ(stored(name, "Left"), 30) << name;
        EXPECT_EQ(stored(name, "Top"), 40) << name;
        EXPECT_EQ(stored(name, "Width"), 120) << name;
        EXPECT_EQ(stored(name, "Height"), 90) << name;
    }
}

TEST_F(WindowPositionsTest, AnotherStoreOnTheFileFindsThePosition) {
    expectRows({{R"(window.1.pos.save("Panel"))", ""}});
    // As the next run would: a new store on the same database, the window elsewhere.
    stateOf<SettingsState>(*engine).store =
        std::make_unique<SettingsStore>(SettingsStore::defaultPath());
    // The position store is rebuilt so that it works through the new settings store, as a fresh
    // engine would.
    desktop->positionStore = std::make_unique<SettingsWindowPositionStore>(*engine);
    // The window is moved first, so the values read back can only come from the stored position.
    // "panel" in lower case still finds "Panel", and load returns 1.
    expectRows({{"window.1.pos.now(300, 200, 60, 50)", ""},
                {R"(window.1.pos.load("panel"))", "1"},
                {"window.1.left()", "30"},
                {"window.1.top()", "40"},
                {"window.1.width()", "120"},
                {"window.1.height()", "90"}});
    // The window table keeps the position scaled by 100, so left 30 becomes 3000.
    EXPECT_EQ(desktop->table[1].posX, 3000);
    EXPECT_EQ(desktop->table[1].posY, 4000);
}

// Damages saved positions in four ways: no key at all, a missing Height, a Width of 0, and a Left
// stored as text with only Top beside it. Each load must return 0 and leave the window where it
// is.
TEST_F(WindowPositionsTest, IncompletePositionsAreNotLoaded) {
    expectRows({{R"(window.1.pos.save("NoHeight"))", ""}, {R"(window.1.pos.save("NoWidth"))", ""}});
    ASSERT_TRUE(store().deleteValue(SettingsRoot::CurrentUser, positionKey("NoHeight"), "Height"));
    ASSERT_TRUE(
        store().writeInteger(SettingsRoot::CurrentUser, positionKey("NoWidth"), "Width", 0));
    ASSERT_TRUE(store().writeText(SettingsRoot::CurrentUser, positionKey("Text"), "Left", "1"));
    for (const char* name : {"Text", "NoHeight"})
        ASSERT_TRUE(store().writeInteger(SettingsRoot::CurrentUser, positionKey(name), "Top", 5));
    expectRows({{"window.1.pos.now(300, 200, 60, 50)", ""},
                {R"(window.1.pos.load("NeverSaved"))", "0"},
                {R"(window.1.pos.load("NoHeight"))", "0"},
                {R"(window.1.pos.load("NoWidth"))", "0"},
                {R"(window.1.pos.load("Text"))", "0"},
                {"window.1.left()", "300"},
                {"window.1.width()", "60"}});
    // A failed load does not create a key for the name it looked up.
    EXPECT_FALSE(store().keyExists(SettingsRoot::CurrentUser, positionKey("NeverSaved")));
}

} // namespace
} // namespace zov::testing
