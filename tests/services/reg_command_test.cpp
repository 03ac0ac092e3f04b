// The reg command on the engine's settings store: the package's own and the shared area, any
// key under the five roots, the length limit, failures and values that are not text.
#include "package_state.h"
#include "services_fixture.h"
#include "variable_access.h"

#include <stdexcept>

namespace zov::testing {
namespace {

using Root = SettingsRoot;

std::optional<std::string> storedText(SettingsStore& store, Root root, const std::string& key,
                                      std::string_view name) {
    const auto value = store.readValue(root, key, name);
    return value ? value->text : std::nullopt;
}

TEST_F(ServicesTest, PackageSettingsKeepTheirTextBySectionAndName) {
    expectRows({
        {R"(reg.load("Options", "Colour", "blue"))", "blue"},
        {R"(reg.save("Options", "Colour", "red"))", ""},
        {R"(reg.load("options", "COLOUR", "blue"))", "red"},
        {R"(reg.load("", "Colour", "none"))", "none"},
        {R"(reg.load.shared("Options", "Colour", "none"))", "none"},
        {R"(reg.save("", "Top", "12"))", ""},
        {R"(reg.load("", "top", ""))", "12"},
        {R"(reg.save("Options", "Colour", ""))", ""},
        {R"(reg.load("Options", "Colour", "blue"))", ""},
        // The value without a name is a value like the others.
        {R"(reg.load("Options", "", "none"))", "none"},
        {R"(reg.save("Options", "", "unnamed"))", ""},
        {R"(reg.load("Options", "", "none"))", "unnamed"},
    });
    // With an empty section the value lives in the package's key itself.
    EXPECT_EQ(storedText(store(), Root::CurrentUser, packageArea(), "Top"), "12");
    EXPECT_EQ(storedText(store(), Root::CurrentUser, packageArea() + "\\Options", "Colour"), "");

    // A package without a package id keeps its settings in the family's key.
    stateOf<PackageState>(*engine).CurrentHeader.packageId.clear();
    expectRows({{R"(reg.save("S", "v", "family"))", ""}});
    EXPECT_EQ(
        storedText(store(), Root::CurrentUser, "Software\\duzedizuv\\" + family_ + "\\S", "v"),
        "family");
}

TEST_F(ServicesTest, TheSharedAreaIsCommonToEveryPackage) {
    expectRows({{R"(reg.save.shared("Scores", "best", "42"))", ""},
                {R"(reg.save("Scores", "best", "7"))", ""}});
    EXPECT_EQ(
        storedText(store(), Root::CurrentUser, "Software\\duzedizuv\\[Shared]\\Scores", "best"),
        "42");

    // Another package of another family.
    stateOf<PackageState>(*engine).RunningFamilyId = "other" + family_;
    stateOf<PackageState>(*engine).CurrentHeader.packageId = "other" + package_;
    expectRows({{R"(reg.load.shared("Scores", "best", "none"))", "42"},
                {R"(reg.load("Scores", "best", "none"))", "none"},
                // Only the word "shared" itself selects the shared area.
                {R"(reg.load.share("Scores", "best", "none"))", "none"}});
}

TEST_F(ServicesTest, KeysUnderTheRoots) {
    const std::string key = R"(Software\Maker\Tool)";
    expectRows({
        {R"(reg.read.local_machine("Software\Maker\Tool", "v", "default"))", "default"},
        {R"(reg.write.local_machine("Software\Maker\Tool", "v", "machine"))", "1"},
        {R"(reg.read.local_machine("\software\\MAKER\tool\", "V", "default"))", "machine"},
        {R"(reg.read.current_user("Software\Maker\Tool", "v", "default"))", "default"},
        // Any other word, or none, is the current user.
        {R"(reg.write.hkcu("Software\Maker\Tool", "v", "user"))", "1"},
        {R"(reg.read("Software\Maker\Tool", "v", ""))", "user"},
        {R"(reg.read.classes_root("Software\Maker\Tool", "v", "none"))", "none"},
        {R"(reg.deletevalue.local_machine("Software\Maker\Tool", "v"))", "1"},
        {R"(reg.deletevalue.local_machine("Software\Maker\Tool", "v"))", "0"},
        {R"(reg.read.local_machine("Software\Maker\Tool", "v", "gone"))", "gone"},
        {R"(reg.createkey.users("A\B\C"))", "1"},
        {R"(reg.deletekey.users("a\b"))", "1"},
        {R"(reg.deletekey.users("A\B"))", "0"},
        {R"(reg.deletekey.users(""))", "0"},
        {R"(reg.deletevalue.current_config("New\Key", "v"))", "0"},
    });
    // Reading and deleting a value make the key when it is missing.
    EXPECT_TRUE(store().keyExists(Root::ClassesRoot, key));
    EXPECT_TRUE(store().keyExists(Root::CurrentConfig, "New\\Key"));
    EXPECT_TRUE(store().keyExists(Root::Users, "A"));
    EXPECT_FALSE(store().keyExists(Root::Users, "A\\B"));
}

TEST_F(ServicesTest, OtherRegWordsGoToTheFallback) {
    for (const char* statement : {R"(reg.open("K"))", R"(reg.delete("K"))", "reg()"})
        expectError(statement, "Syntax Error or Unknown keyword or function");
}

TEST_F(ServicesTest, TextsReadBackAreCutAt6499Characters) {
    const std::string longText(7000, 'x');
    AssignVariable(*engine, "long", longText);
    expectRows(
        {{R"(reg.save("S", "long", &long))", ""}, {R"(reg.write("K", "long", &long))", "1"}});
    EXPECT_EQ(storedText(store(), Root::CurrentUser, packageArea() + "\\S", "long"), longText);
    EXPECT_EQ(run(R"(reg.load("S", "long", ""))"), std::string(6499, 'x'));
    EXPECT_EQ(run(R"(reg.read("K", "long", ""))"), std::string(6499, 'x'));
    EXPECT_EQ(run(R"(reg.load("S", "missing", &long))"), std::string(6499, 'x'));
}

TEST_F(ServicesTest, AStoreThatCannotBeUsedGivesDefaultsAndZero) {
    std::filesystem::create_directories(folder_ / "blocked");
    stateOf<SettingsState>(*engine).store =
        std::make_unique<SettingsStore>((folder_ / "blocked").string());
    expectRows({
        {R"(reg.save("S", "v", "x"))", ""},
        {R"(reg.load("S", "v", "default"))", "default"},
        {R"(reg.read("K", "v", "default"))", "default"},
        {R"(reg.write("K", "v", "x"))", "0"},
        {R"(reg.createkey("K"))", "0"},
        {R"(reg.deletekey("K"))", "0"},
        {R"(reg.deletevalue("K", "v"))", "0"},
    });
}

TEST_F(ServicesTest, ReadingAValueThatIsNotTextAbandonsTheStatement) {
    ASSERT_TRUE(store().writeInteger(Root::CurrentUser, packageArea() + "\\S", "n", 5));
    ASSERT_TRUE(store().writeInteger(Root::LocalMachine, "K", "n", 5));
    for (const char* statement :
         {R"(reg.load("S", "n", "d"))", R"(reg.read.local_machine("K", "n", "d"))"}) {
        // The statement fails with an exception, which becomes the script's "exception" event.
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(run(statement), "") << statement;
        ::testing::internal::GetCapturedStderr();
        EXPECT_NE(engine->errorRecord.find("not a text value"), std::string::npos)
            << engine->errorRecord;
    }
}

} // namespace
} // namespace zov::testing
