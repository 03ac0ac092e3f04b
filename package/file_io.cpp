/*
 * Wraps POSIX descriptors in a move-only owner and gives loops around open, read, write, pread and
 * pwrite that retry on EINTR and continue after short transfers. The positional helpers advance
 * their own offset and leave the file position alone; readRest instead reads from the current
 * position. PipeSignalBlock brackets writes to pipes: it blocks SIGPIPE for the thread and, when
 * it is dropped, discards one raised while it lived.
 */
#include "file_io.h"

#include <cerrno>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zov {

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    // Self-move is skipped: without the check, close() would drop the very descriptor about to be
    // taken.
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileDescriptor::~FileDescriptor() {
    close();
}

bool FileDescriptor::close() {
    if (fd_ < 0) return true;
    // fd_ becomes -1 before the call, so a second close() or the destructor does nothing, even
    // when this one fails.
    const int result = ::close(std::exchange(fd_, -1));
    return result == 0;
}

PipeSignalBlock::PipeSignalBlock() {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipe, &previous_);
    sigset_t pending;
    // Remembers whether a SIGPIPE was already pending, so the destructor discards only one raised
    // during the block's life.
    wasPending_ = ::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
}

PipeSignalBlock::~PipeSignalBlock() {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    sigset_t pending;
    // Runs only when a SIGPIPE is pending now and was not before; the zero timeout lets
    // sigtimedwait take the signal off without waiting.
    if (!wasPending_ && ::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1) {
        const struct timespec noWait {};
        ::sigtimedwait(&pipe, nullptr, &noWait);
    }
    ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

FileDescriptor openForReading(const std::string& path) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return FileDescriptor(fd);
}

FileDescriptor createForWriting(const std::string& path, bool followLinks) {
    const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW);
    int fd;
    do {
        fd = ::open(path.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    return FileDescriptor(fd);
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A short write drops the bytes written from the front and writes the rest again; an empty
        // view returns true without any call.
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool writeAllAt(int fd, std::string_view data, std::uint64_t offset) {
    while (!data.empty()) {
        const ssize_t written = ::pwrite(fd, data.data(), data.size(), static_cast<off_t>(offset));
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
        // The offset moves with the data, so the next pwrite continues where this one stopped.
        offset += static_cast<std::uint64_t>(written);
    }
    return true;
}

bool readExactlyAt(int fd, char* buffer, std::size_t size, std::uint64_t offset) {
    while (size > 0) {
        const ssize_t got = ::pread(fd, buffer, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        // A 0 means end of file came before `size` bytes. For example, 10 bytes at offset 95 of a
        // 100-byte file gets 5 bytes, then 0, and returns false.
        if (got <= 0) return false;
        buffer += got;
        size -= static_cast<std::size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

std::optional<std::uint64_t> fileSize(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(info.st_size);
}

std::optional<std::string> readRest(int fd) {
    std::string content;
    // The size only reserves capacity; the loop reads until end of file, so a file that grows, or
    // a size the system cannot tell, still works.
    if (const auto size = fileSize(fd)) content.reserve(static_cast<std::size_t>(*size));
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (got == 0) return content;
        content.append(chunk, static_cast<std::size_t>(got));
    }
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file counts as one.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace zov
