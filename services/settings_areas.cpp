#include "settings_areas.h"

#include "engine.h"

namespace zov {

std::string packageSettingsArea(const Engine& engine) {
    std::string area = std::string(kSettingsRootKey) + engine.package.RunningFamilyId;
    const std::string& packageId = engine.package.CurrentHeader.packageId;
    if (!packageId.empty()) area.append("\\").append(packageId);
    return area;
}

std::string sharedSettingsArea() {
    return std::string(kSettingsRootKey) + "[Shared]";
}

std::string windowPositionKey(const Engine& engine, std::string_view name) {
    return std::string(kSettingsRootKey) + engine.package.RunningFamilyId + "\\" +
           engine.package.CurrentHeader.packageId + "\\[Pos]\\" + std::string(name) + "\\";
}

} // namespace zov
