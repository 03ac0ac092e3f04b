#include "atomic_file.h"

#include "file_io.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zov::tool {

namespace {

std::string failure(std::string_view what, const std::filesystem::path& path, int error) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

// The permissions a newly created file gets under the current umask.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

} // namespace

std::optional<std::string> writeFileAtomically(const std::filesystem::path& target,
                                               std::string_view data) {
    const std::string pattern = target.string() + ".XXXXXX";
    std::vector<char> temporary(pattern.begin(), pattern.end());
    temporary.push_back('\0');
    FileDescriptor file(::mkstemp(temporary.data()));
    if (!file.valid()) return failure("cannot create a file beside", target, errno);

    const bool written = writeAll(file.get(), data) && ::fchmod(file.get(), newFileMode()) == 0 &&
                         ::fsync(file.get()) == 0;
    int error = errno;
    const bool closed = file.close();
    if (written && !closed) error = errno;
    if (written && closed && ::rename(temporary.data(), target.c_str()) == 0) return std::nullopt;
    if (written && closed) error = errno;
    ::unlink(temporary.data());
    return failure("cannot write", target, error);
}

} // namespace zov::tool
