// The settings store on its own: key paths, values, deletion, several stores on one file, and
// real processes writing at once or killed in the middle of a write.
#include "../support/test_folder.h"
#include "settings_store.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zov::testing {
namespace {

namespace fs = std::filesystem;
using Root = SettingsRoot;

// Each test gets a fresh folder, and path() places the database one folder below it, in
// "zovengine", so the store has to create that folder itself.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { folder_ = freshTestFolder("settings_store"); }
    void TearDown() override { fs::remove_all(folder_); }

    std::string path() const { return (folder_ / "zovengine" / "settings.sqlite").string(); }

    fs::path folder_;
};

// readValue gives nullopt when the value is missing; otherwise the field matching its kind is set,
// so a value of the other kind also reads as nullopt here.
std::optional<std::string> textOf(SettingsStore& store, Root root, std::string_view key,
                                  std::string_view name) {
    const auto value = store.readValue(root, key, name);
    return value ? value->text : std::nullopt;
}

// Same lookup as textOf, always under CurrentUser, but it returns the integer field instead.
std::optional<std::int64_t> integerOf(SettingsStore& store, std::string_view key,
                                      std::string_view name) {
    const auto value = store.readValue(Root::CurrentUser, key, name);
    return value ? value->integer : std::nullopt;
}

// An absolute XDG_CONFIG_HOME is used as it is; a relative one, or none, falls back to
// $HOME/.config.
TEST_F(SettingsStoreTest, DefaultPathFollowsTheConfigHome) {
    const char* home = std::getenv("HOME");
    const std::string homeConfig = std::string(home ? home : "") + "/.config";
    struct Case {
        const char* configHome; // nullptr: unset
        std::string expected;
    };
    const Case cases[] = {
        {"/somewhere/config", "/somewhere/config/zovengine/settings.sqlite"},
        {"relative/config", homeConfig + "/zovengine/settings.sqlite"},
        {nullptr, homeConfig + "/zovengine/settings.sqlite"},
    };
    // The variable is saved and put back after the loop, so later tests in this process see it
    // unchanged.
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string savedValue = saved ? saved : "";
    for (const auto& c : cases) {
        if (c.configHome)
            ::setenv("XDG_CONFIG_HOME", c.configHome, 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        EXPECT_EQ(SettingsStore::defaultPath(), c.expected) << (c.configHome ? c.configHome : "");
    }
    if (saved)
        ::setenv("XDG_CONFIG_HOME", savedValue.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

// Backslashes separate the parts of a key path, and empty parts from leading, trailing or doubled
// backslashes are dropped. Names compare without case, and a slash is an ordinary character, so
// "Software\a/b" is a single key under Software and "Software\a" does not exist. Creating a key
// also makes its parents, and the empty path is the root, which always exists.
TEST_F(SettingsStoreTest, KeyPathsIgnoreEmptyNamesAndCase) {
    SettingsStore store(path());
    ASSERT_TRUE(store.createKey(Root::CurrentUser, "Software\\Maker\\Tool"));
    ASSERT_TRUE(store.createKey(Root::CurrentUser, "Software\\a/b"));
    const struct {
        std::string_view path;
        bool exists;
    } cases[] = {
        {"Software\\Maker\\Tool", true},
        {"software\\MAKER\\tool", true},
        {"\\Software\\\\Maker\\Tool\\", true},
        {"Software\\Maker", true},
        {"", true}, // the root itself
        {"Software\\Maker\\Tool\\Deeper", false},
        {"Software/Maker/Tool", false},
        {"Software\\a/b", true},
        {"Software\\a", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(store.keyExists(Root::CurrentUser, c.path), c.exists) << c.path;
    // Roots are separate trees: a key made under CurrentUser is not found under LocalMachine.
    EXPECT_FALSE(store.keyExists(Root::LocalMachine, "Software\\Maker"));
}

TEST_F(SettingsStoreTest, ValuesKeepTheirKindAndBytes) {
    SettingsStore store(path());
    // Eight bytes including 0xE9 and a NUL must come back whole, so text is stored as bytes and
    // not cut at the NUL.
    const std::string bytes("caf\xe9\0end", 8); // not UTF-8, with a NUL inside
    ASSERT_TRUE(store.writeText(Root::CurrentUser, "K", "Name", bytes));
    // This value needs more than 32 bits, so it checks that integers are stored with 64 bits.
    ASSERT_TRUE(store.writeInteger(Root::CurrentUser, "K", "Count", -5000000000));
    ASSERT_TRUE(store.writeText(Root::CurrentUser, "", "AtTheRoot", "r"));

    EXPECT_EQ(textOf(store, Root::CurrentUser, "k", "NAME"), bytes);
    EXPECT_EQ(integerOf(store, "K", "count"), -5000000000);
    // A value stored as an integer has no text.
    EXPECT_FALSE(store.readValue(Root::CurrentUser, "K", "Count")->text);
    EXPECT_EQ(textOf(store, Root::CurrentUser, "", "attheroot"), "r");
    // A missing value, a missing key and a key under another root each give nullopt.
    EXPECT_FALSE(store.readValue(Root::CurrentUser, "K", "Missing"));
    EXPECT_FALSE(store.readValue(Root::CurrentUser, "Missing", "Name"));
    EXPECT_FALSE(store.readValue(Root::Users, "K", "Name"));

    // A value written again under another case and kind replaces the first.
    ASSERT_TRUE(store.writeInteger(Root::CurrentUser, "K", "NAME", 7));
    EXPECT_EQ(integerOf(store, "K", "Name"), 7);
    EXPECT_FALSE(store.readValue(Root::CurrentUser, "K", "Name")->text);
}

TEST_F(SettingsStoreTest, DeletingKeysAndValues) {
    SettingsStore store(path());
    ASSERT_TRUE(store.writeText(Root::CurrentUser, "A\\B\\C", "x", "1"));
    ASSERT_TRUE(store.writeText(Root::CurrentUser, "A\\B", "y", "2"));
    ASSERT_TRUE(store.writeText(Root::CurrentUser, "A", "z", "3"));

    // deleteValue reports true only when it actually removed a value; a value already gone or a
    // missing key gives false.
    EXPECT_TRUE(store.deleteValue(Root::CurrentUser, "a", "Z"));
    EXPECT_FALSE(store.deleteValue(Root::CurrentUser, "A", "z")); // already gone
    EXPECT_FALSE(store.deleteValue(Root::CurrentUser, "Nowhere", "z"));

    // Deleting a key removes every subkey and value below it, while its parent "A" stays.
    EXPECT_TRUE(store.deleteKey(Root::CurrentUser, "a\\b"));
    EXPECT_FALSE(store.keyExists(Root::CurrentUser, "A\\B\\C"));
    EXPECT_FALSE(store.keyExists(Root::CurrentUser, "A\\B"));
    EXPECT_TRUE(store.keyExists(Root::CurrentUser, "A"));
    EXPECT_FALSE(store.deleteKey(Root::CurrentUser, "A\\B"));
    // A key made again starts empty: nothing of the deleted one comes back.
    ASSERT_TRUE(store.createKey(Root::CurrentUser, "A\\B\\C"));
    EXPECT_FALSE(store.readValue(Root::CurrentUser, "A\\B\\C", "x"));

    // A root cannot be deleted.
    EXPECT_FALSE(store.deleteKey(Root::CurrentUser, ""));
    EXPECT_FALSE(store.deleteKey(Root::CurrentUser, "\\\\"));
    EXPECT_TRUE(store.keyExists(Root::CurrentUser, "A\\B\\C"));
}

// Two stores opened on one file see each other's writes and deletions at once, and what they wrote
// is still there after both are closed and the file is reopened.
TEST_F(SettingsStoreTest, StoresOnOneFileShareTheirValues) {
    {
        SettingsStore first(path());
        SettingsStore second(path());
        ASSERT_TRUE(first.writeText(Root::CurrentUser, "Shared", "v", "from first"));
        EXPECT_EQ(textOf(second, Root::CurrentUser, "shared", "V"), "from first");
        ASSERT_TRUE(second.deleteKey(Root::CurrentUser, "Shared"));
        EXPECT_FALSE(first.keyExists(Root::CurrentUser, "Shared"));
        ASSERT_TRUE(second.writeText(Root::LocalMachine, "Kept", "v", "kept"));
    }
    SettingsStore reopened(path());
    EXPECT_EQ(textOf(reopened, Root::LocalMachine, "Kept", "v"), "kept");
    // The zovengine folder made by the store has owner-only permissions, 0700.
    EXPECT_EQ(fs::status(folder_ / "zovengine").permissions() & fs::perms::all,
              fs::perms::owner_all);
}

// A plain file named "zovengine" where the folder should be makes the database unusable. Every
// call then returns false or nullopt, even keyExists on the root, which is otherwise true.
TEST_F(SettingsStoreTest, AnUnusableFileFailsEveryOperation) {
    fs::create_directories(folder_);
    std::FILE* file = std::fopen((folder_ / "zovengine").c_str(), "w"); // a file, not a folder
    ASSERT_TRUE(file);
    std::fclose(file);
    SettingsStore store(path());
    EXPECT_FALSE(store.createKey(Root::CurrentUser, "A"));
    EXPECT_FALSE(store.writeText(Root::CurrentUser, "A", "v", "x"));
    EXPECT_FALSE(store.writeInteger(Root::CurrentUser, "A", "v", 1));
    EXPECT_FALSE(store.keyExists(Root::CurrentUser, ""));
    EXPECT_FALSE(store.readValue(Root::CurrentUser, "A", "v"));
    EXPECT_FALSE(store.deleteValue(Root::CurrentUser, "A", "v"));
    EXPECT_FALSE(store.deleteKey(Root::CurrentUser, "A"));
}

// A settings_writer process whose standard output the test reads.
class Writer {
public:
    // If pipe fails, pid_ stays -1 and output_ stays null, so nextCommitted gives -1 at once and
    // the destructor does nothing.
    Writer(const std::string& database, const std::string& name, long count) {
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        // In the child, standard output is moved onto the pipe's write end, and both original ends
        // are closed before exec.
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            // The count goes to the writer as decimal text; 0 makes it write without end until it
            // is killed.
            const std::string countText = std::to_string(count);
            ::execl(ZOV_SETTINGS_WRITER, ZOV_SETTINGS_WRITER, database.c_str(), name.c_str(),
                    countText.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(out[1]);
        // The parent closed its copy of the write end just before this, so fscanf sees end of file
        // once the child exits or is killed.
        output_ = ::fdopen(out[0], "r");
    }
    // A child still running is killed and reaped here; wait sets pid_ to -1, so a writer that was
    // already waited for is not signalled again.
    ~Writer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            wait();
        }
        if (output_) std::fclose(output_);
    }
    // The index printed next, or -1 at the end of the output.
    long nextCommitted() {
        long index = -1;
        // Blocks until the writer prints its next index, and gives -1 on end of file or on text
        // that is not a number.
        return output_ && std::fscanf(output_, "%ld", &index) == 1 ? index : -1;
    }
    // Sends the signal only; wait must still be called to reap the child and read its status.
    void kill() { ::kill(pid_, SIGKILL); }
    // The exit status, or -1 when the process did not exit normally.
    int wait() {
        int status = 0;
        const pid_t waited = ::waitpid(pid_, &status, 0);
        pid_ = -1;
        // A child ended by SIGKILL is not WIFEXITED, so it gives -1, and an exec failure shows up
        // as 127.
        return waited > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    std::FILE* output_ = nullptr;
};

std::string integrityOf(const std::string& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
        result = check && sqlite3_step(check) == SQLITE_ROW
                     ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                     : sqlite3_errmsg(db);
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return result;
}

// Every value v0..v<last> that the writer `name` reported is there.
void expectWritten(SettingsStore& store, const std::string& name, long last) {
    const std::string key = "Software\\writers\\" + name;
    // ASSERT stops at the first missing or wrong value and reports the writer's name and the
    // index.
    for (long i = 0; i <= last; ++i)
        ASSERT_EQ(integerOf(store, key, "v" + std::to_string(i)), i) << name << " v" << i;
}

// Six writer processes run at once, each writing 150 values in separate transactions. Each must
// exit with 0, the file must pass the integrity check, and all 900 values must be present.
TEST_F(SettingsStoreTest, EnginesWritingAtOnceLoseNothing) {
    constexpr int kWriters = 6;
    constexpr long kValues = 150;
    std::vector<std::unique_ptr<Writer>> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.push_back(std::make_unique<Writer>(path(), "w" + std::to_string(w), kValues));
    for (auto& writer : writers)
        EXPECT_EQ(writer->wait(), 0);

    EXPECT_EQ(integrityOf(path()), "ok");
    SettingsStore store(path());
    for (int w = 0; w < kWriters; ++w)
        expectWritten(store, "w" + std::to_string(w), kValues - 1);
}

TEST_F(SettingsStoreTest, AWriterKilledMidWriteLeavesTheStoreIntact) {
    // Seeded with the process id, so separate runs stop the writers at different points.
    std::mt19937 random(static_cast<unsigned>(::getpid()));
    long lastOfFirst = -1;
    {
        // Values committed before any kill must outlive every later one.
        Writer first(path(), "first", 50);
        // Reads to the end of the output; lastOfFirst ends as the highest index the first writer
        // reported as committed, 49 for a full run.
        for (long index; (index = first.nextCommitted()) >= 0;)
            lastOfFirst = index;
        ASSERT_EQ(first.wait(), 0);
    }
    for (int round = 0; round < 12; ++round) {
        const std::string name = "killed" + std::to_string(round);
        Writer writer(path(), name, 0);
        // A stop point from 1 to 80. With wanted 5, the loop reads the indexes 0 through 5 and
        // leaves last at 5.
        const long wanted = std::uniform_int_distribution<long>(1, 80)(random);
        long last = -1;
        while (last < wanted) {
            const long index = writer.nextCommitted();
            // The writer was started with no count, so output that ends early means it failed.
            ASSERT_GE(index, 0) << "the writer ended early";
            last = index;
        }
        writer.kill(); // most likely inside the next transaction
        EXPECT_EQ(writer.wait(), -1);

        // After each kill, the file must pass the integrity check and hold every value the killed
        // writer reported as committed, together with all of the first writer's values.
        ASSERT_EQ(integrityOf(path()), "ok") << "after round " << round;
        SettingsStore store(path());
        expectWritten(store, name, last);
        expectWritten(store, "first", lastOfFirst);
    }
}

} // namespace
} // namespace zov::testing
