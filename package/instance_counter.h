// Named instance counters: how many engines run at all, run a given package, or a package of a
// given family. A counter is a lock file in a per-user folder; each holder keeps a lock on one
// byte of it (an open-file-description lock), and the count is the number of bytes locked. The
// system drops a holder's lock when its process ends in any way, so an engine that is killed
// stops being counted at once.
#pragma once

#include "file_io.h"

#include <string>
#include <string_view>

namespace zov {

// The most holders one counter counts, as the counting semaphores it stands for (created at 100
// with a maximum of 200) could count.
inline constexpr int kInstanceCapacity = 100;

class InstanceCounter {
public:
    // Joins the holders of counter `name` kept in `folder` (which must exist). The result is not
    // held when the lock file cannot be opened or all places are taken.
    static InstanceCounter open(const std::string& folder, std::string_view name);

    bool held() const { return file_.valid(); }
    // Leaves the holders: closing the only descriptor of the open file releases its lock.
    void close() { file_.close(); }

private:
    FileDescriptor file_;
};

// The number of holders of counter `name` in `folder`; 0 for a name nobody holds.
int CountInstances(const std::string& folder, std::string_view name);

// The lock file name for a counter name: letters, digits, "_" and "-" as they are, every other
// byte as %XX, so that different names never share a file and none can leave the folder. Very
// long names are shortened with a hash of the whole.
std::string counterFileName(std::string_view name);

} // namespace zov
