// The package state of one engine: the header of the package last read, the running package's
// file, family id and work folder, and the instance counters it holds until shutdown. The engine
// keeps it as the state of the package area (stateOf<PackageState>); a test builds a fresh one
// with its own base folder.
#pragma once

#include "instance_counter.h"
#include "package_format.h"
#include "work_folder.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zov {

// Every counter name starts with this; the package and family counters add the id.
inline constexpr std::string_view kCounterPrefix = "sem_duzedizuv";
// The counter every running engine holds.
inline constexpr std::string_view kGlobalCounter = "sem_duzedizuv";
// The version start-up messages and `system.version` show.
inline constexpr std::string_view kEngineVersion = "304";

struct PackageState {
    PackageState();

    // Overwritten by every reading of a package header (both extraction modes).
    PackageHeader CurrentHeader;
    // The running package's family id, set when start-up extracts it.
    std::string RunningFamilyId;
    // The running package's work folder, ending with "/"; empty until start-up extracts it.
    std::string WorkFolder;
    std::string PackagePath;     // the running package's file as used for this run
    std::string PackageBaseName; // its file name without folder and extension
    bool KeepWorkFolder = false; // leave the work folder on disk at shutdown

    // The per-user folder of work folders and counters; empty means the default for this
    // process's environment, decided (and created) on first use.
    std::string baseFolder;
    // RandomId draws from this; start-up seeds it from the clock.
    RandomSource random;
    // Shows a message box; used for a start-up failure the user must hear about (the engine
    // passes its host's message box). May be empty.
    std::function<void(const std::string&)> showMessage;

    // The counters this engine holds (global, package, family), released at shutdown.
    std::vector<InstanceCounter> counters;

    // The base folder, created and checked; empty (and `why` set) when it cannot be used.
    std::string preparedBaseFolder(FolderCheck* why = nullptr);
    std::string counterFolder();

    // Starts holding counter `name`; false when it cannot be held.
    bool openCounter(std::string_view name);
    void closeCounters() { counters.clear(); }
    int countInstances(std::string_view name);

    std::string newRandomId() { return RandomId(random); }

private:
    bool basePrepared_ = false;
};

} // namespace zov
