// reg.load(section, name, default)            a text of the package's own settings
// reg.load.shared(section, name, default)     the same among the settings every package shares
// reg.save(section, name, text)               reg.save.shared(section, name, text)
// reg.read.ROOT(key, name, default)           any key under a root (created when missing)
// reg.write.ROOT(key, name, text)             "1", or "0" when the key cannot be made
// reg.createkey.ROOT(key)  reg.deletekey.ROOT(key)  reg.deletevalue.ROOT(key, name)
// ROOT is classes_root, current_user, local_machine, users or current_config; any other word,
// or none, is current_user. Key paths use "\" between names.
#include "reg_command.h"

#include "dispatcher.h"
#include "engine.h"
#include "eval_int.h"
#include "settings_areas.h"
#include "settings_store.h"

#include <algorithm>
#include <stdexcept>

namespace zov {
namespace {

// The longest text that reg.load and reg.read give back.
constexpr std::size_t kMaxReadLength = 6499;

struct RootWord {
    std::string_view word;
    SettingsRoot root;
};
constexpr RootWord kRoots[] = {
    {"classes_root", SettingsRoot::ClassesRoot},     {"current_user", SettingsRoot::CurrentUser},
    {"local_machine", SettingsRoot::LocalMachine},   {"users", SettingsRoot::Users},
    {"current_config", SettingsRoot::CurrentConfig},
};

SettingsRoot rootOf(const Statement& statement) {
    const auto found = std::ranges::find(kRoots, statement.words[2], &RootWord::word);
    return found == std::end(kRoots) ? SettingsRoot::CurrentUser : found->root;
}

// The package's area, or the shared one for "shared", with the section (A0) below it.
std::string sectionKey(Engine& engine, const Statement& statement) {
    std::string key =
        statement.words[2] == "shared" ? sharedSettingsArea() : packageSettingsArea(engine);
    return key.append("\\").append(statement.args.text(0));
}

std::string cut(std::string text) {
    if (text.size() > kMaxReadLength) text.resize(kMaxReadLength);
    return text;
}

// Value A1 of the key as text, or A2 when the key or the value is missing. A value of another
// kind abandons the statement: the exception reaches the engine's exception handling.
std::string textOrDefault(Engine& engine, Statement& statement, SettingsRoot root,
                          const std::string& key) {
    const std::string& name = statement.args.text(1);
    const auto value = settingsOf(engine).readValue(root, key, name);
    if (!value) return cut(statement.args.text(2));
    if (!value->text)
        throw std::runtime_error("The setting \"" + name + "\" of \"" + key +
                                 "\" is not a text value.");
    return cut(*value->text);
}

CommandResult loadSetting(Engine& engine, Statement& statement) {
    return textOrDefault(engine, statement, SettingsRoot::CurrentUser,
                         sectionKey(engine, statement));
}

CommandResult saveSetting(Engine& engine, Statement& statement) {
    settingsOf(engine).writeText(SettingsRoot::CurrentUser, sectionKey(engine, statement),
                                 statement.args.text(1), statement.args.text(2));
    return std::nullopt;
}

CommandResult readValue(Engine& engine, Statement& statement) {
    const SettingsRoot root = rootOf(statement);
    const std::string& key = statement.args.text(0);
    if (!settingsOf(engine).createKey(root, key)) return cut(statement.args.text(2));
    return textOrDefault(engine, statement, root, key);
}

CommandResult writeValue(Engine& engine, Statement& statement) {
    return BoolToText(settingsOf(engine).writeText(rootOf(statement), statement.args.text(0),
                                                   statement.args.text(1), statement.args.text(2)));
}

CommandResult createKey(Engine& engine, Statement& statement) {
    return BoolToText(settingsOf(engine).createKey(rootOf(statement), statement.args.text(0)));
}

CommandResult deleteKey(Engine& engine, Statement& statement) {
    return BoolToText(settingsOf(engine).deleteKey(rootOf(statement), statement.args.text(0)));
}

// The key is made when missing, as for reading; the result tells whether a value went.
CommandResult deleteValue(Engine& engine, Statement& statement) {
    SettingsStore& store = settingsOf(engine);
    const SettingsRoot root = rootOf(statement);
    const std::string& key = statement.args.text(0);
    return BoolToText(store.createKey(root, key) &&
                      store.deleteValue(root, key, statement.args.text(1)));
}

constexpr CommandEntry kRegCommands[] = {
    {"load", loadSetting},        {"save", saveSetting},    {"read", readValue},
    {"write", writeValue},        {"createkey", createKey}, {"deletekey", deleteKey},
    {"deletevalue", deleteValue},
};

} // namespace

CommandResult regCommand(Engine& engine, Statement& statement) {
    return dispatchSubCommand(engine, statement, kRegCommands);
}

} // namespace zov
