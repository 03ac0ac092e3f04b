/*
 * Keeps a bounded list of pending events. push refuses a name once two entries with exactly that
 * name are pending, or once 200 entries are held. Each accepted entry gets the next serial number,
 * which removeSerial uses to find and delete it.
 */
#include "event_queue.h"

#include <algorithm>

namespace zov {

bool EventQueue::push(std::string_view name, std::uint32_t due, int windowIndex) {
    if (entries_.size() >= kEventQueueCapacity) return false;
    const auto copies = std::count_if(entries_.begin(), entries_.end(),
                                      [&](const auto& e) { return e.name == name; });
    if (copies >= kMaxPendingCopies) return false;
    entries_.push_back({std::string(name), due, windowIndex, nextSerial_++});
    return true;
}

bool EventQueue::removeSerial(std::uint64_t serial) {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const auto& e) { return e.serial == serial; });
    if (found == entries_.end()) return false;
    entries_.erase(found);
    return true;
}

std::optional<std::uint32_t> EventQueue::earliestDueAfter(std::uint32_t now) const {
    std::optional<std::uint32_t> earliest;
    for (const auto& entry : entries_)
        if (entry.due > now && (!earliest || entry.due < *earliest)) earliest = entry.due;
    return earliest;
}

} // namespace zov
