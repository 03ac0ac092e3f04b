// app.booster(on)        the idle pass runs again at once while on
// app.icon(file)         app.minimize()   app.restore()   app.close(keep work folder)
// app.title(text)        without text: the title
// app.filename()   app.name()   app.familyid()   app.version()   app.getparam(position 1 to 12)
// app.execute(package, a1, ..., a11)   app.execute.hidden(...)   another engine; above 32: started
// app.cancelclose(on)    app.countinstances(package or family id)
// app.uninstall.create(name, uninstall command, install folder, publisher, help link, icon)
// app.uninstall.remove(name)   the entry of the programs installed on this computer
#include "app_command.h"

#include "desktop.h"
#include "engine.h"
#include "eval_int.h"
#include "host_form.h"
#include "messages.h"
#include "package_state.h"
#include "qt_text.h"
#include "script_error.h"
#include "script_icon.h"
#include "settings_store.h"
#include "shell_execute.h"
#include "system_state.h"
#include "window_flags.h"
#include "window_keywords.h"
#include "x11_window_stack.h"

#include <QApplication>
#include <QIcon>
#include <filesystem>

namespace zov {
namespace {

// The engine's command-line arguments scripts may read.
constexpr int kFirstParameter = 1;
constexpr int kLastParameter = 12;
// What the arguments of a started engine may add up to; the argument that reaches it and those
// after it are left out.
constexpr std::size_t kParameterBytes = 64000;
constexpr std::size_t kStartArguments = 12;

// The folder of the entries of installed programs in the settings store, under the local
// machine's root; scripts and their uninstallers may read it.
constexpr std::string_view kUninstallKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
// The values of an entry, each with the argument it takes.
constexpr std::pair<std::string_view, std::size_t> kUninstallValues[] = {
    {"DisplayName", 0}, {"UninstallString", 1}, {"InstallLocation", 2}, {"Publisher", 3},
    {"HelpLink", 4},    {"URLInfoAbout", 4},    {"DisplayIcon", 5},
};

CommandResult booster(Engine& engine, Statement& statement) {
    desktopOf(engine).busyIdle = statement.args.flag(0);
    return std::nullopt;
}

CommandResult icon(Engine& engine, Statement& statement) {
    const auto picture = loadScriptIcon(engine, statement.args.text(0));
    if (!picture) return std::nullopt;
    QApplication::setWindowIcon(*picture);
    Desktop& desktop = desktopOf(engine);
    if (desktop.inUse(0)) desktop.table[0].form->setWindowIcon(*picture);
    return std::nullopt;
}

// The main window stands for the application.
CommandResult minimize(Engine& engine, Statement&) {
    Desktop& desktop = desktopOf(engine);
    if (!desktop.inUse(0)) return std::nullopt;
    TzovEngineWin& form = *desktop.table[0].form;
    if (form.isHidden())
        form.setWindowState(form.windowState() | Qt::WindowMinimized);
    else {
        form.showMinimized();
        x11::iconify(currentWindowId(form));
    }
    return std::nullopt;
}

CommandResult restore(Engine& engine, Statement&) {
    Desktop& desktop = desktopOf(engine);
    if (!desktop.inUse(0)) return std::nullopt;
    TzovEngineWin& form = *desktop.table[0].form;
    if (form.isHidden())
        form.setWindowState(form.windowState() & ~Qt::WindowMinimized);
    else if (form.isMinimized())
        form.showNormal();
    return std::nullopt;
}

CommandResult close(Engine& engine, Statement& statement) {
    stateOf<PackageState>(engine).KeepWorkFolder = statement.args.flag(0);
    desktopOf(engine).unloadEngine();
    if (engine.run.terminating) {
        engine.run.stop = true;
    } else {
        // The script kept the engine running: the event that asked to close ends here, as
        // with event.end, and later events run whole.
        engine.run.currentLine = -1;
        engine.run.currentEvent.clear();
    }
    return std::nullopt;
}

// The application's title: the desktop shows it after the title of each of its windows, and
// message boxes without a caption of their own take it.
CommandResult title(Engine&, Statement& statement) {
    const std::string& text = statement.args.text(0);
    if (text.empty()) return QGuiApplication::applicationDisplayName().toLocal8Bit().toStdString();
    QGuiApplication::setApplicationDisplayName(qtText(text));
    return std::nullopt;
}

CommandResult fileName(Engine& engine, Statement&) {
    return stateOf<PackageState>(engine).PackagePath;
}

CommandResult name(Engine& engine, Statement&) {
    return stateOf<PackageState>(engine).PackageBaseName;
}

CommandResult familyId(Engine& engine, Statement&) {
    return stateOf<PackageState>(engine).RunningFamilyId;
}

CommandResult version(Engine& engine, Statement&) {
    return stateOf<SystemState>(engine).objectVersion;
}

CommandResult getParam(Engine& engine, Statement& statement) {
    const int position = statement.args.integer(0, kFirstParameter);
    if (position < kFirstParameter || position > kLastParameter) return std::nullopt;
    const auto& commandLine = stateOf<SystemState>(engine).commandLine;
    const auto index = static_cast<std::size_t>(position);
    return index < commandLine.size() ? commandLine[index] : std::string();
}

// Another engine, this engine's own executable, with A0 (the package) to A11 as its arguments.
StartResult startEngine(const Statement& statement, const EnvironmentEntries& environment) {
    std::vector<std::string> arguments;
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < kStartArguments; ++i) {
        bytes += statement.args.text(i).size();
        if (bytes >= kParameterBytes) break;
        arguments.push_back(statement.args.text(i));
    }
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return startProgram(program.string(), arguments, {}, environment);
}

// app.execute.hidden: the started engine's main window does not take the focus.
CommandResult execute(Engine& engine, Statement& statement) {
    EnvironmentEntries environment;
    if (statement.words[2] == "hidden")
        environment.emplace_back(std::string(kNoActivationVariable), "1");
    return IntToText(startResultCode(engine, startEngine(statement, environment)));
}

CommandResult cancelClose(Engine& engine, Statement& statement) {
    desktopOf(engine).cancelClose = statement.args.flag(0);
    return std::nullopt;
}

CommandResult countInstances(Engine& engine, Statement& statement) {
    const std::string& id = statement.args.text(0);
    const std::string& counted =
        id.empty() ? stateOf<PackageState>(engine).CurrentHeader.packageId : id;
    return IntToText(
        stateOf<PackageState>(engine).countInstances(std::string(kCounterPrefix) + counted));
}

// The key of the entry named A0; nothing when A0 names no key (empty, or "\" only), so that
// neither the folder of all entries nor the key above it is ever written or removed.
std::optional<std::string> uninstallEntryKey(const Statement& statement) {
    const std::string& name = statement.args.text(0);
    if (name.find_first_not_of('\\') == std::string::npos) return std::nullopt;
    return std::string(kUninstallKey) + "\\" + name;
}

// Every value is written, empty or not. Failures of the store are silent.
CommandResult uninstallCreate(Engine& engine, Statement& statement) {
    const auto key = uninstallEntryKey(statement);
    SettingsStore& store = settingsOf(engine);
    if (!key || !store.createKey(SettingsRoot::LocalMachine, kUninstallKey) ||
        !store.createKey(SettingsRoot::LocalMachine, *key))
        return std::nullopt;
    for (const auto& [value, argument] : kUninstallValues)
        store.writeText(SettingsRoot::LocalMachine, *key, value, statement.args.text(argument));
    return std::nullopt;
}

CommandResult uninstallRemove(Engine& engine, Statement& statement) {
    if (const auto key = uninstallEntryKey(statement))
        settingsOf(engine).deleteKey(SettingsRoot::LocalMachine, *key);
    return std::nullopt;
}

constexpr CommandEntry kUninstallKeywords[] = {
    {"create", uninstallCreate},
    {"remove", uninstallRemove},
};

constexpr CommandEntry kAppCommands[] = {
    {"booster", booster},
    {"icon", icon},
    {"minimize", minimize},
    {"restore", restore},
    {"close", close},
    {"title", title},
    {"filename", fileName},
    {"name", name},
    {"familyid", familyId},
    {"version", version},
    {"getparam", getParam},
    {"execute", execute},
    {"cancelclose", cancelClose},
    {"countinstances", countInstances},
    {"uninstall", nullptr, kUninstallKeywords},
};

} // namespace

CommandResult appCommand(Engine& engine, Statement& statement) {
    return dispatchSubCommand(engine, statement, kAppCommands);
}

} // namespace zov
