// Stored settings: keys under five roots, each key holding named text and integer values.
// One SQLite database per user keeps them; several engines may read and write it at once.
// Key paths use "\" between key names; names of keys and values compare without case.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zov {

class Engine;

enum class SettingsRoot { ClassesRoot, CurrentUser, LocalMachine, Users, CurrentConfig };

class SettingsStore {
public:
    // The database of this user: $XDG_CONFIG_HOME/zovengine/settings.sqlite (or under ~/.config).
    static std::string defaultPath();
    // Opens the database at `path`, creating it and its folder when missing.
    explicit SettingsStore(const std::string& path);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Creates the key and every missing key along its path; false when the store fails.
    bool createKey(SettingsRoot root, std::string_view keyPath);
    bool keyExists(SettingsRoot root, std::string_view keyPath);
    // Deletes the key with all its subkeys and values; false when it does not exist.
    bool deleteKey(SettingsRoot root, std::string_view keyPath);

    // A value of an existing key; nothing when the key or the value is missing.
    struct Value {
        std::optional<std::string> text;     // set for text values
        std::optional<std::int64_t> integer; // set for integer values
    };
    std::optional<Value> readValue(SettingsRoot root, std::string_view keyPath,
                                   std::string_view name);
    // Writes into the key, creating it (and its path) when missing.
    bool writeText(SettingsRoot root, std::string_view keyPath, std::string_view name,
                   std::string_view text);
    bool writeInteger(SettingsRoot root, std::string_view keyPath, std::string_view name,
                      std::int64_t value);
    bool deleteValue(SettingsRoot root, std::string_view keyPath, std::string_view name);

private:
    struct Database;
    std::unique_ptr<Database> database_;
};

// The settings area's state: the store the engine's commands use. A test puts its own store here.
struct SettingsState {
    std::unique_ptr<SettingsStore> store;
};

// The store the engine's commands use, opened at the default path on first use.
SettingsStore& settingsOf(Engine& engine);

} // namespace zov
