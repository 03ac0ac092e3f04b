// zovengine PACKAGE [/norestart]
// Runs one script package from start to end: instance counting, extraction into a work folder,
// the code libraries, the start-up events, the main window and the message loop, then the
// clean-up. The exit status is 0, or 1 when the engine ended on a failure: an exception no
// "exception" event handled, or code too large to load.
#include "app_command.h"
#include "command_table.h"
#include "desktop.h"
#include "engine.h"
#include "engine_application.h"
#include "host_form.h"
#include "line_store.h"
#include "load_code.h"
#include "memory_pressure.h"
#include "message.h"
#include "message_hook.h"
#include "package_extract.h"
#include "run_loop.h"
#include "script_error.h"
#include "settings_window_positions.h"
#include "startup_rules.h"
#include "system_events.h"
#include "system_state.h"

#include <QApplication>
#include <QProcess>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string ownExecutable() {
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

void showStartupMessage(zov::Engine& engine, std::string text) {
    zov::ShowMessage(engine, text);
}

// The one restart after a failed extraction: the same package, told not to restart again.
void restartWithoutRetry(const std::string& packagePath) {
    QProcess::startDetached(
        QString::fromStdString(ownExecutable()),
        {QString::fromStdString(packagePath),
         QString::fromLatin1(zov::kNoRestartSwitch.data(),
                             static_cast<qsizetype>(zov::kNoRestartSwitch.size()))});
}

int run(int argc, char** argv) {
    // The arguments belong to the package and its script (app.getparam reads them): the window
    // system is given none of them, so that none is taken as one of its options.
    const std::vector<std::string> commandLine(argv, argv + argc);
    const bool withoutActivation =
        qEnvironmentVariable(zov::kNoActivationVariable.data()) == QLatin1String("1");
    qunsetenv(zov::kNoActivationVariable.data());
    int applicationArgc = 1;
    zov::EngineApplication application(applicationArgc, argv);
    QApplication::setApplicationName(QString());
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setOverrideCursor(Qt::PointingHandCursor);

    zov::Desktop desktop;
    zov::Engine engine(desktop, zov::desktopCommands());
    desktop.attach(engine);
    application.attach(engine);
    zov::stateOf<zov::SystemState>(engine).commandLine = commandLine;
    // Saved window positions outlive the run, in the package's area of the settings store.
    desktop.positionStore = std::make_unique<zov::SettingsWindowPositionStore>(engine);
    zov::PackageState& package = zov::stateOf<zov::PackageState>(engine);
    package.showMessage = [&engine](const std::string& text) { showStartupMessage(engine, text); };

    package.openCounter(zov::kGlobalCounter);
    const zov::PackageChoice choice =
        zov::choosePackage(argc > 1 ? commandLine[1] : "", ownExecutable());
    if (choice.path.empty()) {
        QApplication::restoreOverrideCursor();
        showStartupMessage(engine, choice.message);
        return 0;
    }
    // Absolute, so that it still names the package once the work folder is the current one.
    package.PackagePath = std::filesystem::absolute(choice.path).string();
    package.PackageBaseName = zov::packageBaseName(choice.path);

    const auto extraction = zov::ExtractPackage(package, choice.path, "", "", true);
    if (!extraction.ok()) {
        if (!(argc > 2 && zov::isNoRestart(commandLine[2]))) restartWithoutRetry(choice.path);
        return 0;
    }
    std::error_code error;
    std::filesystem::current_path(package.WorkFolder, error);
    package.KeepWorkFolder = false;

    zov::MergedCode merged = zov::mergeCode(package.WorkFolder);
    if (merged.tooLarge) {
        zov::refuseCode(engine);
    } else if (merged.codeFound) {
        zov::invertBytes(merged.code);
        zov::loadCodeText(engine, merged.code);
        if (!merged.librariesRead) zov::ReportScriptError(engine, "Cannot merge file.");
        zov::FireEvent(engine, "_initialize", true, 0, false);
        zov::FireEvent(engine, "initialize", true, 0, false);

        // An exception that no "exception" event handled ends the engine before its window
        // shows.
        if (!engine.run.terminating && engine.run.exitStatus == 0) {
            auto* mainWindow = new zov::TzovEngineWin(desktop, 0); // owned by the window table
            mainWindow->setAttribute(Qt::WA_ShowWithoutActivating, withoutActivation);
            const zov::MessageHook messageHook(desktop);
            const zov::SystemEvents systemEvents(desktop);
            const zov::MemoryPressure memoryPressure(desktop);
            if (!desktop.hiddenHost) QApplication::restoreOverrideCursor();
            QApplication::exec();
        }
        // Unloads unless the end of the loop did already; after a failure at start-up too, so
        // that what the script keeps in its shutdown events is not lost.
        desktop.unloadEngine();
        // Windows closed by the unload are deleted once the loop's deferred deletions run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    zov::finishRun(engine);
    return engine.run.exitStatus;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& exception) {
        std::fprintf(stderr, "zovengine: %s\n", exception.what());
        return 1;
    }
}
