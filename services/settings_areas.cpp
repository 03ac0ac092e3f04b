/*
 * Builds settings store key paths for the running package from the engine's PackageState, all
 * under kSettingsRootKey, with the running family id first and then the package id.
 */
#include "settings_areas.h"

#include "engine.h"
#include "package_state.h"

namespace zov {

std::string packageSettingsArea(Engine& engine) {
    const PackageState& package = stateOf<PackageState>(engine);
    std::string area = std::string(kSettingsRootKey) + package.RunningFamilyId;
    const std::string& packageId = package.CurrentHeader.packageId;
    // An empty package id adds nothing, so the area is the family key itself rather than one
    // ending in a "\".
    if (!packageId.empty()) area.append("\\").append(packageId);
    return area;
}

std::string sharedSettingsArea() {
    return std::string(kSettingsRootKey) + "[Shared]";
}

std::string windowPositionKey(Engine& engine, std::string_view name) {
    const PackageState& package = stateOf<PackageState>(engine);
    // With an empty package id this gives "\\[Pos]"; the store skips that empty name, so the
    // positions fall under the family key's own [Pos].
    return std::string(kSettingsRootKey) + package.RunningFamilyId + "\\" +
           package.CurrentHeader.packageId + "\\[Pos]\\" + std::string(name) + "\\";
}

} // namespace zov
