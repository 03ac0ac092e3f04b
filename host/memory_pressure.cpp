/*
 * Opens the kernel's memory pressure file, registers a stall trigger on it, and turns each
 * notification of that trigger into an engine event.
 */
#include "memory_pressure.h"

#include "desktop.h"
#include "engine.h"
#include "run_loop.h"

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace zov {

MemoryPressure::MemoryPressure(Desktop& desktop) : desktop_(desktop) {
    fd_ = ::open("/proc/pressure/memory", O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) return;
    const char trigger[] = "some 150000 1000000";
    if (::write(fd_, trigger, std::strlen(trigger) + 1) < 0) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    // The kernel reports a met trigger as priority data, which an Exception notifier watches; if
    // opening or writing fails, no notifier exists.
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Exception);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
        if (desktop_.inUse(0)) FireEvent(desktop_.engine(), "system:lowmemory", false, 0, false);
    });
}

MemoryPressure::~MemoryPressure() {
    // The notifier goes first so that it never watches a closed descriptor.
    notifier_.reset();
    if (fd_ >= 0) ::close(fd_);
}

} // namespace zov
