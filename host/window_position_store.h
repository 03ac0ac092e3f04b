// Saved window positions by name: `window pos save` writes one, `window pos load` reads it
// back. Names are compared without case, as settings keys are. The store behind the interface
// decides how long positions live: the engine keeps them in memory for its run until the
// settings store holds them on disk.
#pragma once

#include <QRect>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zov {

class WindowPositionStore {
public:
    virtual ~WindowPositionStore() = default;
    // The window's outer rectangle, in the coordinates the window is placed in.
    virtual void save(std::string_view name, const QRect& rect) = 0;
    virtual std::optional<QRect> load(std::string_view name) const = 0;
};

// Positions kept for the life of the engine.
class MemoryWindowPositionStore final : public WindowPositionStore {
public:
    void save(std::string_view name, const QRect& rect) override;
    std::optional<QRect> load(std::string_view name) const override;

private:
    struct IgnoringCase {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    std::map<std::string, QRect, IgnoringCase> positions_;
};

} // namespace zov
