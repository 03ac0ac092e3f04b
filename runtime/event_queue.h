// Events fired while another event runs wait here until the host's idle processing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zov {

inline constexpr std::size_t kEventQueueCapacity = 200;
inline constexpr int kMaxPendingCopies = 2;

struct QueuedEvent {
    std::string name;  // complete, any window suffix appended
    std::uint32_t due; // tick count; 0 for at once
    int windowIndex;
    std::uint64_t serial; // identifies the entry while its event runs
};

class EventQueue {
public:
    // Appends unless two copies of `name` are pending or the queue is full.
    bool push(std::string_view name, std::uint32_t due, int windowIndex);
    bool removeSerial(std::uint64_t serial);

    std::size_t size() const { return entries_.size(); }
    const QueuedEvent& operator[](std::size_t i) const { return entries_[i]; }
    // The earliest due time after `now`, for a host that sleeps until then.
    std::optional<std::uint32_t> earliestDueAfter(std::uint32_t now) const;

private:
    std::vector<QueuedEvent> entries_;
    std::uint64_t nextSerial_ = 0;
};

} // namespace zov
