#include "replacement_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zov {
namespace {

// The permissions a newly created file gets under the current umask.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

// The path a write to `path` lands on: symbolic links followed, so that saving through a link
// replaces the file it points to and keeps the link.
std::string landingPath(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes a completed rename durable; a folder that cannot be synced is no failure of the write.
void syncFolder(const std::string& folder) {
    FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.valid()) ::fsync(directory.get());
}

} // namespace

bool renamePath(const std::string& from, const std::string& to, Replace replace) {
    if (replace == Replace::Always) return ::rename(from.c_str(), to.c_str()) == 0;
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // File systems without the no-replace rename: a hard link also refuses an existing name.
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

ReplacementFile::ReplacementFile(const std::string& target, SpecialTarget special)
    : target_(landingPath(target)) {
    if (target_.empty() || target_.back() == '/') return;
    struct stat existing {};
    const bool exists = ::stat(target_.c_str(), &existing) == 0;
    if (exists && (S_ISDIR(existing.st_mode) || ::access(target_.c_str(), W_OK) != 0)) return;
    if (exists && !S_ISREG(existing.st_mode)) {
        if (special == SpecialTarget::WriteInto) openSpecial(existing);
        return;
    }
    const std::size_t slash = target_.rfind('/');
    const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    const std::string folder = slash == std::string::npos ? "" : target_.substr(0, slash + 1);
    // The name is shortened so that a long one still leaves room for the suffix.
    std::string pattern = folder + "." + name.substr(0, 200) + ".zov-XXXXXX";
    std::vector<char> path(pattern.begin(), pattern.end());
    path.push_back('\0');
    FileDescriptor file(::mkostemp(path.data(), O_CLOEXEC));
    if (!file.valid()) return;
    temporary_ = path.data();
    file_ = std::move(file);
    setMode(exists ? static_cast<mode_t>(existing.st_mode & 07777) : newFileMode());
}

// Opens a FIFO or a character device to write into it. The open does not wait: a FIFO without
// a reader fails at once. Once open, writes wait as usual, and a reader that goes away fails
// them instead of ending the process.
void ReplacementFile::openSpecial(const struct stat& existing) {
    if (!S_ISFIFO(existing.st_mode) && !S_ISCHR(existing.st_mode)) return;
    if (S_ISFIFO(existing.st_mode)) pipeSignals_.emplace();
    FileDescriptor file(::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    // The node opened must be the one looked at, not a file put in its place meanwhile.
    if (!file.valid() || ::fstat(file.get(), &opened) != 0 ||
        (opened.st_mode & S_IFMT) != (existing.st_mode & S_IFMT) ||
        opened.st_dev != existing.st_dev || opened.st_ino != existing.st_ino)
        return;
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return;
    file_ = std::move(file);
    writesInto_ = true;
}

ReplacementFile::~ReplacementFile() {
    if (temporary_.empty()) return;
    file_.close();
    ::unlink(temporary_.c_str());
}

bool ReplacementFile::setMode(mode_t mode) {
    return writesInto_ || ::fchmod(file_.get(), mode) == 0;
}

bool ReplacementFile::setModificationTime(const struct timespec& time) {
    const struct timespec times[2] = {{0, UTIME_OMIT}, time};
    return writesInto_ || ::futimens(file_.get(), times) == 0;
}

bool ReplacementFile::commit(Replace replace) {
    if (!valid()) return false;
    if (writesInto_) return file_.close() && replace == Replace::Always;
    if (::fsync(file_.get()) != 0 || !file_.close()) return false;
    // Whatever took the target's place since the replacement began is renamed over only when
    // it is a regular file (or a link that could not be followed, replaced itself as before).
    struct stat current {};
    if (::lstat(target_.c_str(), &current) == 0 && !S_ISREG(current.st_mode) &&
        !S_ISLNK(current.st_mode))
        return false;
    if (!renamePath(temporary_, target_, replace)) return false;
    temporary_.clear();
    syncFolder(folderOf(target_));
    return true;
}

} // namespace zov
