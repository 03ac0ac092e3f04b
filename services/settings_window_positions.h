// Saved window positions kept in the settings store, in the running package's area, so that
// they outlive the engine: integer values Left, Top, Width and Height under
// Software\duzedizuv\<family id>\<package id>\[Pos]\<name>\.
#pragma once

#include "window_position_store.h"

namespace zov {

class Engine;

class SettingsWindowPositionStore final : public WindowPositionStore {
public:
    explicit SettingsWindowPositionStore(Engine& engine) : engine_(engine) {}

    void save(std::string_view name, const QRect& rect) override;
    // Nothing unless all four values are there as integers.
    std::optional<QRect> load(std::string_view name) const override;

private:
    Engine& engine_;
};

} // namespace zov
