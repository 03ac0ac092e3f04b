/*
 * Resolves one engine's per-user base folder and its counters subfolder, creating and checking
 * each on demand, and keeps the instance counters it manages to hold there. The base is checked
 * only until it first passes; the counters folder is checked on every call.
 */
#include "package_state.h"

namespace zov {

PackageState::PackageState() : random(clockSeededRandom()) {}

std::string PackageState::preparedBaseFolder(FolderCheck* why) {
    if (baseFolder.empty()) baseFolder = defaultWorkBaseFolder();
    if (!baseFolder.ends_with('/')) baseFolder.push_back('/');
    if (!basePrepared_) {
        const FolderCheck check = prepareOwnFolder(baseFolder);
        if (why != nullptr) *why = check;
        // A failed check leaves basePrepared_ false, so a later call tries again.
        if (check != FolderCheck::Ok) return {};
        basePrepared_ = true;
    }
    return baseFolder;
}

std::string PackageState::counterFolder() {
    const std::string base = preparedBaseFolder();
    if (base.empty()) return {};
    const std::string folder = base + "counters/";
    return prepareOwnFolder(folder) == FolderCheck::Ok ? folder : std::string();
}

bool PackageState::openCounter(std::string_view name) {
    const std::string folder = counterFolder();
    if (folder.empty()) return false;
    InstanceCounter counter = InstanceCounter::open(folder, name);
    const bool held = counter.held();
    // A counter that is not held is dropped here.
    if (held) counters.push_back(std::move(counter));
    return held;
}

int PackageState::countInstances(std::string_view name) {
    const std::string folder = counterFolder();
    return folder.empty() ? 0 : CountInstances(folder, name);
}

} // namespace zov
