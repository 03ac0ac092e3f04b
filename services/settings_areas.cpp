#include "settings_areas.h"

#include "engine.h"
#include "package_state.h"

namespace zov {

std::string packageSettingsArea(Engine& engine) {
    std::string area =
        std::string(kSettingsRootKey) + stateOf<PackageState>(engine).RunningFamilyId;
    const std::string& packageId = stateOf<PackageState>(engine).CurrentHeader.packageId;
    if (!packageId.empty()) area.append("\\").append(packageId);
    return area;
}

std::string sharedSettingsArea() {
    return std::string(kSettingsRootKey) + "[Shared]";
}

std::string windowPositionKey(Engine& engine, std::string_view name) {
    return std::string(kSettingsRootKey) + stateOf<PackageState>(engine).RunningFamilyId + "\\" +
           stateOf<PackageState>(engine).CurrentHeader.packageId + "\\[Pos]\\" + std::string(name) +
           "\\";
}

} // namespace zov
