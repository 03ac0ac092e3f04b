/*
 * Saves and restores a rectangle as four integer values of one key in the running package's area.
 * Both save and load walk kNames in the same order, so index i of each value array pairs with
 * kNames[i].
 */
#include "settings_window_positions.h"

#include "settings_areas.h"
#include "settings_store.h"

#include <array>

namespace zov {
namespace {

// This order also matches the QRect constructor's arguments used in load.
constexpr std::array<std::string_view, 4> kNames = {"Left", "Top", "Width", "Height"};

} // namespace

void SettingsWindowPositionStore::save(std::string_view name, const QRect& rect) {
    const std::string key = windowPositionKey(engine_, name);
    const std::array<int, 4> values = {rect.left(), rect.top(), rect.width(), rect.height()};
    SettingsStore& store = settingsOf(engine_);
    // Each value is written in its own transaction and a failed write goes unreported, so a later
    // load can find only some values and give nothing.
    for (std::size_t i = 0; i < kNames.size(); ++i)
        store.writeInteger(SettingsRoot::CurrentUser, key, kNames[i], values[i]);
}

std::optional<QRect> SettingsWindowPositionStore::load(std::string_view name) const {
    const std::string key = windowPositionKey(engine_, name);
    SettingsStore& store = settingsOf(engine_);
    std::array<int, 4> values{};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        const auto value = store.readValue(SettingsRoot::CurrentUser, key, kNames[i]);
        // A missing value or one stored as text gives no rectangle at all rather than a partial
        // one.
        if (!value || !value->integer) return std::nullopt;
        // Stored as 32-bit values, as the window system gives them.
        values[i] = static_cast<int>(*value->integer);
    }
    return QRect(values[0], values[1], values[2], values[3]);
}

} // namespace zov
