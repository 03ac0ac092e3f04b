#include "settings_store.h"

#include "engine.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zov {
namespace {

// Another engine may hold the write lock for a moment; wait this long before giving up.
constexpr int kBusyTimeoutMs = 10000;
// The deepest key path accepted, as deep as the registry allows.
constexpr std::size_t kMaxKeyDepth = 512;

// Every root is a key row of its own with a fixed id; the keys under it hang from that row.
// Deleting a key deletes its subkeys and values through the foreign keys.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS keys(
    id INTEGER PRIMARY KEY,
    parent INTEGER REFERENCES keys(id) ON DELETE CASCADE,
    name TEXT NOT NULL COLLATE NOCASE,
    UNIQUE(parent, name));
CREATE TABLE IF NOT EXISTS key_values(
    key INTEGER NOT NULL REFERENCES keys(id) ON DELETE CASCADE,
    name TEXT NOT NULL COLLATE NOCASE,
    kind INTEGER NOT NULL,
    text BLOB,
    integer INTEGER,
    PRIMARY KEY(key, name)) WITHOUT ROWID;
INSERT OR IGNORE INTO keys(id, parent, name) VALUES
    (1, NULL, 'classes_root'), (2, NULL, 'current_user'), (3, NULL, 'local_machine'),
    (4, NULL, 'users'), (5, NULL, 'current_config');
)";

enum ValueKind : int { kTextValue = 1, kIntegerValue = 2 };

std::int64_t rootKeyId(SettingsRoot root) {
    return static_cast<std::int64_t>(root) + 1;
}

// The key names of a path; empty names (leading, trailing or doubled "\") are skipped.
std::vector<std::string_view> keyNames(std::string_view path) {
    std::vector<std::string_view> names;
    while (!path.empty()) {
        const std::size_t end = path.find('\\');
        const std::string_view name = path.substr(0, end);
        if (!name.empty()) names.push_back(name);
        if (end == std::string_view::npos) break;
        path.remove_prefix(end + 1);
    }
    return names;
}

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return "/tmp";
}

// A prepared statement, reset after every use so that it never holds a read lock.
class SqlStatement {
public:
    SqlStatement(sqlite3* db, const char* sql) {
        if (db) sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr);
    }
    ~SqlStatement() { sqlite3_finalize(statement_); }
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    // Binds the parameters in order; false when the statement could not be prepared.
    template <typename... Values> bool bind(const Values&... values) {
        if (!statement_) return false;
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
        int index = 0;
        (bindOne(++index, values), ...);
        return true;
    }
    // SQLITE_ROW, SQLITE_DONE or an error; the statement is reset once it is done or failed.
    int step() {
        const int result = sqlite3_step(statement_);
        if (result != SQLITE_ROW) sqlite3_reset(statement_);
        return result;
    }
    void reset() { sqlite3_reset(statement_); }
    sqlite3_stmt* get() const { return statement_; }

private:
    void bindOne(int index, std::int64_t value) { sqlite3_bind_int64(statement_, index, value); }
    void bindOne(int index, int value) { sqlite3_bind_int(statement_, index, value); }
    // An empty name is a name, not NULL (the view of an empty text may hold no pointer).
    void bindOne(int index, std::string_view text) {
        sqlite3_bind_text64(statement_, index, text.empty() ? "" : text.data(), text.size(),
                            SQLITE_TRANSIENT, SQLITE_UTF8);
    }

    sqlite3_stmt* statement_ = nullptr;
};

} // namespace

struct SettingsStore::Database {
    explicit Database(const std::string& path);
    ~Database() {
        statements.reset(); // finalized before the connection closes
        sqlite3_close_v2(db);
    }

    bool execute(const char* sql) {
        return db && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Sets the connection up and creates the tables when they are missing; the SQLite result.
    int prepareSchema();
    // The id of the child key `name` of `parent`, if there is one.
    std::optional<std::int64_t> child(std::int64_t parent, std::string_view name);
    // The key at `path`, if it exists; with `create`, every missing key along it is made.
    std::optional<std::int64_t> key(SettingsRoot root, std::string_view path, bool create);
    // Writes one value; `bindValue` binds its name, kind and data. The key path is created in
    // the same transaction.
    template <typename Binder>
    bool write(SettingsRoot root, std::string_view path, Binder bindValue);

    sqlite3* db = nullptr;
    struct Statements {
        explicit Statements(sqlite3* db)
            : findChild(db, "SELECT id FROM keys WHERE parent = ?1 AND name = ?2"),
              insertChild(db, "INSERT INTO keys(parent, name) VALUES(?1, ?2)"),
              deleteKey(db, "DELETE FROM keys WHERE id = ?1"),
              readValue(db, "SELECT kind, text, integer FROM key_values WHERE key = ?1 AND "
                            "name = ?2"),
              writeValue(db, "INSERT INTO key_values(key, name, kind, text, integer) "
                             "VALUES(?1, ?2, ?3, ?4, ?5) ON CONFLICT(key, name) DO UPDATE SET "
                             "kind = excluded.kind, text = excluded.text, "
                             "integer = excluded.integer"),
              deleteValue(db, "DELETE FROM key_values WHERE key = ?1 AND name = ?2") {}
        SqlStatement findChild, insertChild, deleteKey, readValue, writeValue, deleteValue;
    };
    std::optional<Statements> statements;
};

namespace {

// A write transaction: BEGIN IMMEDIATE takes the write lock at once (waiting for other engines
// through the busy timeout), so that a reader turned writer can never fail half-way. Rolled
// back unless committed.
class WriteTransaction {
public:
    explicit WriteTransaction(sqlite3* db)
        : db_(db), begun_(db && sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) ==
                                    SQLITE_OK) {}
    ~WriteTransaction() {
        if (begun_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    bool begun() const { return begun_; }
    bool commit() {
        if (!begun_ || sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
        begun_ = false;
        return true;
    }

private:
    sqlite3* db_;
    bool begun_;
};

// A read transaction, so that a key path and its value are read from one snapshot.
class ReadTransaction {
public:
    explicit ReadTransaction(sqlite3* db)
        : db_(db), begun_(db && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK) {
    }
    ~ReadTransaction() {
        if (begun_) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    sqlite3* db_;
    bool begun_;
};

} // namespace

SettingsStore::Database::Database(const std::string& path) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // Other users have no business reading settings: a folder made here is the user's alone.
    if (!folder.empty() && !std::filesystem::exists(folder, error) &&
        std::filesystem::create_directories(folder, error))
        ::chmod(folder.c_str(), 0700);
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close_v2(db);
        db = nullptr;
        return;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Switching a new file to WAL does not wait for the busy timeout when another engine is
    // creating the same file at that moment: try again for as long as the timeout allows.
    const auto giveUp =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
    for (int result; (result = prepareSchema()) != SQLITE_OK;) {
        if ((result != SQLITE_BUSY && result != SQLITE_LOCKED) ||
            std::chrono::steady_clock::now() > giveUp) {
            sqlite3_close_v2(db);
            db = nullptr;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    statements.emplace(db);
}

int SettingsStore::Database::prepareSchema() {
    // WAL lets readers and one writer work side by side; with synchronous NORMAL a commit
    // survives the process being killed, and the file stays intact even on a power loss.
    if (!execute("PRAGMA journal_mode = WAL") || !execute("PRAGMA synchronous = NORMAL") ||
        !execute("PRAGMA foreign_keys = ON"))
        return sqlite3_errcode(db);
    WriteTransaction transaction(db);
    if (!transaction.begun() || !execute(kSchema)) return sqlite3_errcode(db);
    return transaction.commit() ? SQLITE_OK : sqlite3_errcode(db);
}

std::optional<std::int64_t> SettingsStore::Database::child(std::int64_t parent,
                                                           std::string_view name) {
    SqlStatement& find = statements->findChild;
    if (!find.bind(parent, name) || find.step() != SQLITE_ROW) return std::nullopt;
    const std::int64_t id = sqlite3_column_int64(find.get(), 0);
    find.reset();
    return id;
}

std::optional<std::int64_t> SettingsStore::Database::key(SettingsRoot root, std::string_view path,
                                                         bool create) {
    if (!statements) return std::nullopt;
    const std::vector<std::string_view> names = keyNames(path);
    if (names.size() > kMaxKeyDepth) return std::nullopt;
    std::int64_t id = rootKeyId(root);
    for (const std::string_view name : names) {
        if (const auto found = child(id, name)) {
            id = *found;
            continue;
        }
        SqlStatement& insert = statements->insertChild;
        if (!create || !insert.bind(id, name) || insert.step() != SQLITE_DONE) return std::nullopt;
        id = sqlite3_last_insert_rowid(db);
    }
    return id;
}

template <typename Binder>
bool SettingsStore::Database::write(SettingsRoot root, std::string_view path, Binder bindValue) {
    WriteTransaction transaction(db);
    if (!transaction.begun()) return false;
    const auto id = key(root, path, true);
    if (!id) return false;
    SqlStatement& writer = statements->writeValue;
    return bindValue(writer, *id) && writer.step() == SQLITE_DONE && transaction.commit();
}

std::string SettingsStore::defaultPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // XDG base directories must be absolute: a relative one is ignored.
    const std::string base =
        config && config[0] == '/' ? std::string(config) : homeFolder() + "/.config";
    return base + "/zovengine/settings.sqlite";
}

SettingsStore::SettingsStore(const std::string& path)
    : database_(std::make_unique<Database>(path)) {}

SettingsStore::~SettingsStore() = default;

bool SettingsStore::createKey(SettingsRoot root, std::string_view keyPath) {
    WriteTransaction transaction(database_->db);
    return transaction.begun() && database_->key(root, keyPath, true) && transaction.commit();
}

bool SettingsStore::keyExists(SettingsRoot root, std::string_view keyPath) {
    const ReadTransaction transaction(database_->db);
    return database_->key(root, keyPath, false).has_value();
}

bool SettingsStore::deleteKey(SettingsRoot root, std::string_view keyPath) {
    // A root itself is never deleted: a script's empty path must not wipe a whole root.
    if (keyNames(keyPath).empty()) return false;
    WriteTransaction transaction(database_->db);
    if (!transaction.begun()) return false;
    const auto id = database_->key(root, keyPath, false);
    if (!id) return false;
    SqlStatement& remove = database_->statements->deleteKey;
    return remove.bind(*id) && remove.step() == SQLITE_DONE && transaction.commit();
}

std::optional<SettingsStore::Value>
SettingsStore::readValue(SettingsRoot root, std::string_view keyPath, std::string_view name) {
    const ReadTransaction transaction(database_->db);
    const auto id = database_->key(root, keyPath, false);
    if (!id) return std::nullopt;
    SqlStatement& read = database_->statements->readValue;
    if (!read.bind(*id, name) || read.step() != SQLITE_ROW) return std::nullopt;
    sqlite3_stmt* row = read.get();
    Value value;
    if (sqlite3_column_int(row, 0) == kTextValue) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, 1));
        value.text =
            std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
    } else {
        value.integer = sqlite3_column_int64(row, 2);
    }
    read.reset();
    return value;
}

bool SettingsStore::writeText(SettingsRoot root, std::string_view keyPath, std::string_view name,
                              std::string_view text) {
    return database_->write(root, keyPath, [&](SqlStatement& write, std::int64_t id) {
        if (!write.bind(id, name, int{kTextValue})) return false;
        // Stored as bytes: script texts need not be UTF-8.
        sqlite3_bind_blob64(write.get(), 4, text.data(), text.size(), SQLITE_TRANSIENT);
        return true;
    });
}

bool SettingsStore::writeInteger(SettingsRoot root, std::string_view keyPath, std::string_view name,
                                 std::int64_t value) {
    return database_->write(root, keyPath, [&](SqlStatement& write, std::int64_t id) {
        return write.bind(id, name, int{kIntegerValue}) &&
               sqlite3_bind_int64(write.get(), 5, value) == SQLITE_OK;
    });
}

bool SettingsStore::deleteValue(SettingsRoot root, std::string_view keyPath,
                                std::string_view name) {
    WriteTransaction transaction(database_->db);
    if (!transaction.begun()) return false;
    const auto id = database_->key(root, keyPath, false);
    if (!id) return false;
    SqlStatement& remove = database_->statements->deleteValue;
    return remove.bind(*id, name) && remove.step() == SQLITE_DONE &&
           sqlite3_changes(database_->db) > 0 && transaction.commit();
}

SettingsStore& settingsOf(Engine& engine) {
    auto& store = stateOf<SettingsState>(engine).store;
    if (!store) store = std::make_unique<SettingsStore>(SettingsStore::defaultPath());
    return *store;
}

} // namespace zov
