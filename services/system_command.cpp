// system.zovengine.countinstances()   .version()   .filename()
// system.ignorecriticalerrors(on)     system.winapi.lasterror()   system.winapi.errormsg(code)
// system.getmemoryinfo()              load %^^total KB^^available KB
// system.loadlibrary(file)            system.lasterror()          system.priority(high|normal|low)
// system.doevents()   system.beep()   system.plateform()   system.os()   system.language()
// system.clipboard.KEYWORD(...)       see system_clipboard.cpp
// system.execute(file, parameters, folder, show)   system.print(...)   system.explore(folder)
// system.getcolors()   system.getcomputername()   system.getusername()   system.createuniqueid()
// system._showintaskbar(on)   system._hidden(on)   system._debugmode(on)
// system._objectversion(text) system.message(text)   a message box; "#" in the text becomes a line
// break system.dialog(text, caption, buttons, default, icon, owner, modality, foreground, topmost,
// rtl)
#include "system_command.h"

#include "desktop.h"
#include "engine.h"
#include "eval_int.h"
#include "host_form.h"
#include "language_name.h"
#include "message.h"
#include "message_dialog.h"
#include "package_state.h"
#include "shell_execute.h"
#include "system_keywords.h"
#include "system_state.h"

#include <QApplication>
#include <QScreen>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

namespace zov {
namespace {

// The platform id of the systems scripts were written for: 2 is the family of this engine.
constexpr int kPlatformId = 2;
constexpr std::size_t kComputerNameLength = 15;
constexpr std::size_t kUserNameLength = 255;

void recordOsError(Engine& engine, int error) {
    stateOf<SystemState>(engine).lastOsError = error;
}

CommandResult countInstances(Engine& engine, Statement&) {
    return IntToText(stateOf<PackageState>(engine).countInstances(kGlobalCounter));
}

CommandResult version(Engine&, Statement&) {
    return std::string(kEngineVersion);
}

// The engine's own executable, as the system knows it (the command line's first word may be a
// bare name found on the PATH).
CommandResult fileName(Engine&, Statement&) {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

constexpr CommandEntry kEngineKeywords[] = {
    {"countinstances", countInstances},
    {"version", version},
    {"filename", fileName},
};

CommandResult ignoreCriticalErrors(Engine& engine, Statement& statement) {
    stateOf<SystemState>(engine).ignoreCriticalErrors = statement.args.flag(0);
    return std::nullopt;
}

CommandResult lastOsError(Engine& engine, Statement&) {
    return IntToText(stateOf<SystemState>(engine).lastOsError);
}

CommandResult osErrorMessage(Engine& engine, Statement& statement) {
    char buffer[256];
    const int code = statement.args.integer(0, stateOf<SystemState>(engine).lastOsError);
    return std::string(strerror_r(code, buffer, sizeof buffer));
}

constexpr CommandEntry kOsErrorKeywords[] = {
    {"lasterror", lastOsError},
    {"errormsg", osErrorMessage},
};

// Memory in use in percent, total and available memory in KB, as the kernel counts them.
CommandResult memoryInfo(Engine& engine, Statement&) {
    std::ifstream file("/proc/meminfo");
    if (!file) {
        recordOsError(engine, errno);
        return "0^^0^^0";
    }
    std::int64_t total = 0;
    std::int64_t available = -1;
    std::int64_t reclaimable = 0; // free, buffers and cache: kernels before 3.14 tell no more
    std::string name;
    std::int64_t value = 0;
    std::string unit;
    while (file >> name >> value) {
        std::getline(file, unit);
        if (name == "MemTotal:") total = value;
        if (name == "MemAvailable:") available = value;
        if (name == "MemFree:" || name == "Buffers:" || name == "Cached:") reclaimable += value;
    }
    if (available < 0) available = reclaimable;
    const std::int64_t load = total > 0 ? (total - available) * 100 / total : 0;
    return std::to_string(load) + "^^" + std::to_string(total) + "^^" + std::to_string(available);
}

// The library stays loaded until the engine ends.
CommandResult loadLibrary(Engine& engine, Statement& statement) {
    const std::string& file = statement.args.text(0);
    errno = 0;
    if (!file.empty() && dlopen(file.c_str(), RTLD_NOW | RTLD_GLOBAL)) return "1";
    recordOsError(engine, errno != 0 ? errno : ENOENT);
    return "0";
}

CommandResult lastScriptError(Engine& engine, Statement&) {
    return engine.errorRecord;
}

// Nice values of the engine's thread. Raising the priority needs the right to do so; without
// it the thread keeps its priority and the failure is the last system error.
CommandResult priority(Engine& engine, Statement& statement) {
    static constexpr std::pair<std::string_view, int> kNiceValues[] = {
        {"high", -5},
        {"normal", 0},
        {"low", 19},
    };
    for (const auto& [word, nice] : kNiceValues) {
        if (statement.args.text(0) != word) continue;
        if (setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), nice) != 0)
            recordOsError(engine, errno);
    }
    return std::nullopt;
}

CommandResult doEvents(Engine&, Statement&) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return std::nullopt;
}

CommandResult beep(Engine&, Statement&) {
    QApplication::beep();
    return std::nullopt;
}

CommandResult platform(Engine&, Statement&) {
    return IntToText(kPlatformId);
}

CommandResult osName(Engine&, Statement&) {
    return "LINUX";
}

CommandResult language(Engine&, Statement&) {
    return std::string(languageName(userLocaleName()));
}

CommandResult execute(Engine& engine, Statement& statement) {
    const Args& args = statement.args;
    const StartResult start = openDocument(args.text(0), args.text(1), args.text(2));
    return IntToText(startResultCode(engine, start));
}

CommandResult print(Engine& engine, Statement& statement) {
    startResultCode(engine, printDocument(statement.args.text(0), statement.args.text(2)));
    return std::nullopt;
}

CommandResult explore(Engine& engine, Statement& statement) {
    startResultCode(engine, exploreFolder(statement.args.text(0)));
    return std::nullopt;
}

CommandResult colourDepth(Engine& engine, Statement&) {
    const Desktop& desktop = desktopOf(engine);
    const QScreen* screen =
        desktop.inUse(0) ? desktop.table[0].form->screen() : QGuiApplication::primaryScreen();
    return IntToText(screen ? screen->depth() : 0);
}

// Computer names are at most 15 characters long: a longer host name is cut there.
CommandResult computerName(Engine& engine, Statement&) {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) {
        recordOsError(engine, errno);
        return std::nullopt;
    }
    return std::string(name).substr(0, kComputerNameLength);
}

CommandResult userName(Engine& engine, Statement&) {
    std::string name;
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(geteuid(), &entry, buffer, sizeof buffer, &found) == 0 && found)
        name = found->pw_name;
    else if (const char* logName = std::getenv("LOGNAME"))
        name = logName;
    if (name.empty() || name.size() > kUserNameLength) {
        recordOsError(engine, ENOENT);
        return std::nullopt;
    }
    return name;
}

CommandResult showInTaskbar(Engine& engine, Statement& statement) {
    desktopOf(engine).showInTaskbar = statement.args.flag(0);
    return std::nullopt;
}

CommandResult hidden(Engine& engine, Statement& statement) {
    desktopOf(engine).hiddenHost = statement.args.flag(0);
    return std::nullopt;
}

CommandResult debugMode(Engine&, Statement&) {
    return std::nullopt;
}

CommandResult objectVersion(Engine& engine, Statement& statement) {
    stateOf<SystemState>(engine).objectVersion = statement.args.text(0);
    return std::nullopt;
}

CommandResult createUniqueId(Engine& engine, Statement&) {
    return stateOf<PackageState>(engine).newRandomId();
}

CommandResult message(Engine& engine, Statement& statement) {
    std::string text = statement.args.text(0);
    ShowMessage(engine, text);
    return std::nullopt;
}

CommandResult dialog(Engine& engine, Statement& statement) {
    const auto box = buildDialog(engine, statement);
    return IntToText(desktopOf(engine).showMessageBox(*box));
}

constexpr CommandEntry kSystemCommands[] = {
    {"zovengine", nullptr, kEngineKeywords},
    {"ignorecriticalerrors", ignoreCriticalErrors},
    {"winapi", nullptr, kOsErrorKeywords},
    {"getmemoryinfo", memoryInfo},
    {"loadlibrary", loadLibrary},
    {"lasterror", lastScriptError},
    {"priority", priority},
    {"doevents", doEvents},
    {"beep", beep},
    {"plateform", platform},
    {"os", osName},
    {"clipboard", systemClipboard},
    {"language", language},
    {"execute", execute},
    {"print", print},
    {"explore", explore},
    {"getcolors", colourDepth},
    {"getcomputername", computerName},
    {"getusername", userName},
    {"_showintaskbar", showInTaskbar},
    {"_hidden", hidden},
    {"_debugmode", debugMode},
    {"_objectversion", objectVersion},
    {"createuniqueid", createUniqueId},
    {"message", message},
    {"dialog", dialog},
};

} // namespace

CommandResult systemCommand(Engine& engine, Statement& statement) {
    return dispatchSubCommand(engine, statement, kSystemCommands);
}

} // namespace zov
