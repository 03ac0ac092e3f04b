/*
 * Keeps window rectangles in a map ordered by case-blind comparison; the transparent comparator
 * lets string_view names be looked up without building a std::string.
 */
#include "window_position_store.h"

#include "text_compare.h"

namespace zov {

bool MemoryWindowPositionStore::IgnoringCase::operator()(std::string_view a,
                                                         std::string_view b) const {
    return compareIgnoringCase(a, b) < 0;
}

void MemoryWindowPositionStore::save(std::string_view name, const QRect& rect) {
    // Saving a name again, in any case, overwrites its rectangle and keeps the spelling first
    // saved as the key.
    if (const auto found = positions_.find(name); found != positions_.end())
        found->second = rect;
    else
        positions_.emplace(std::string(name), rect);
}

std::optional<QRect> MemoryWindowPositionStore::load(std::string_view name) const {
    const auto found = positions_.find(name);
    if (found == positions_.end()) return std::nullopt;
    return found->second;
}

} // namespace zov
