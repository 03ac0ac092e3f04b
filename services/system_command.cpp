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
#include "shell_execute.h"
#include "startup_rules.h"
#include "system_keywords.h"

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

using Result = std::optional<std::string>;

// The platform id of the systems scripts were written for: 2 is the family of this engine.
constexpr int kPlatformId = 2;
constexpr std::size_t kComputerNameLength = 15;
constexpr std::size_t kUserNameLength = 255;

void recordOsError(Engine& engine, int error) {
    desktopOf(engine).lastOsError = error;
}

Result countInstances(Engine& engine) {
    return IntToText(engine.package.countInstances(kGlobalCounter));
}

Result version(Engine&) {
    return std::string(kEngineVersion);
}

// The engine's own executable, as the system knows it (the command line's first word may be a
// bare name found on the PATH).
Result fileName(Engine&) {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

constexpr CommandEntry kEngineKeywords[] = {
    {"countinstances", countInstances},
    {"version", version},
    {"filename", fileName},
};

Result engineFacts(Engine& engine) {
    return dispatchSubCommand(engine, kEngineKeywords, 2);
}

Result ignoreCriticalErrors(Engine& engine) {
    desktopOf(engine).ignoreCriticalErrors = engine.args.flag(0);
    return std::nullopt;
}

Result lastOsError(Engine& engine) {
    return IntToText(desktopOf(engine).lastOsError);
}

Result osErrorMessage(Engine& engine) {
    char buffer[256];
    const int code = engine.args.integer(0, desktopOf(engine).lastOsError);
    return std::string(strerror_r(code, buffer, sizeof buffer));
}

constexpr CommandEntry kOsErrorKeywords[] = {
    {"lasterror", lastOsError},
    {"errormsg", osErrorMessage},
};

Result osErrors(Engine& engine) {
    return dispatchSubCommand(engine, kOsErrorKeywords, 2);
}

// Memory in use in percent, total and available memory in KB, as the kernel counts them.
Result memoryInfo(Engine& engine) {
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
Result loadLibrary(Engine& engine) {
    const std::string& file = engine.args.text(0);
    errno = 0;
    if (!file.empty() && dlopen(file.c_str(), RTLD_NOW | RTLD_GLOBAL)) return "1";
    recordOsError(engine, errno != 0 ? errno : ENOENT);
    return "0";
}

Result lastScriptError(Engine& engine) {
    return engine.errorRecord;
}

// Nice values of the engine's thread. Raising the priority needs the right to do so; without
// it the thread keeps its priority and the failure is the last system error.
Result priority(Engine& engine) {
    static constexpr std::pair<std::string_view, int> kNiceValues[] = {
        {"high", -5},
        {"normal", 0},
        {"low", 19},
    };
    for (const auto& [word, nice] : kNiceValues) {
        if (engine.args.text(0) != word) continue;
        if (setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), nice) != 0)
            recordOsError(engine, errno);
    }
    return std::nullopt;
}

Result doEvents(Engine&) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return std::nullopt;
}

Result beep(Engine&) {
    QApplication::beep();
    return std::nullopt;
}

Result platform(Engine&) {
    return IntToText(kPlatformId);
}

Result osName(Engine&) {
    return "LINUX";
}

Result language(Engine&) {
    return std::string(languageName(userLocaleName()));
}

Result execute(Engine& engine) {
    const Args& args = engine.args;
    const StartResult start = openDocument(args.text(0), args.text(1), args.text(2));
    return IntToText(startResultCode(engine, start));
}

Result print(Engine& engine) {
    startResultCode(engine, printDocument(engine.args.text(0), engine.args.text(2)));
    return std::nullopt;
}

Result explore(Engine& engine) {
    startResultCode(engine, exploreFolder(engine.args.text(0)));
    return std::nullopt;
}

Result colourDepth(Engine& engine) {
    const Desktop& desktop = desktopOf(engine);
    const QScreen* screen =
        desktop.inUse(0) ? desktop.table[0].form->screen() : QGuiApplication::primaryScreen();
    return IntToText(screen ? screen->depth() : 0);
}

// Computer names are at most 15 characters long: a longer host name is cut there.
Result computerName(Engine& engine) {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) {
        recordOsError(engine, errno);
        return std::nullopt;
    }
    return std::string(name).substr(0, kComputerNameLength);
}

Result userName(Engine& engine) {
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

Result showInTaskbar(Engine& engine) {
    desktopOf(engine).showInTaskbar = engine.args.flag(0);
    return std::nullopt;
}

Result hidden(Engine& engine) {
    desktopOf(engine).hiddenHost = engine.args.flag(0);
    return std::nullopt;
}

Result debugMode(Engine&) {
    return std::nullopt;
}

Result objectVersion(Engine& engine) {
    desktopOf(engine).objectVersion = engine.args.text(0);
    return std::nullopt;
}

Result createUniqueId(Engine& engine) {
    return engine.package.newRandomId();
}

Result message(Engine& engine) {
    std::string text = engine.args.text(0);
    ShowMessage(engine, text);
    return std::nullopt;
}

Result dialog(Engine& engine) {
    const auto box = buildDialog(engine);
    return IntToText(desktopOf(engine).showMessageBox(*box));
}

constexpr CommandEntry kSystemCommands[] = {
    {"zovengine", engineFacts},
    {"ignorecriticalerrors", ignoreCriticalErrors},
    {"winapi", osErrors},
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

std::optional<std::string> systemCommand(Engine& engine) {
    return dispatchSubCommand(engine, kSystemCommands);
}

} // namespace zov
