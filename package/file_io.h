// Small POSIX file helpers shared by the codec, the package reader and the builder: descriptors
// that close themselves, and reads and writes that survive short transfers and interruptions.
#pragma once

#include <cstdint>
#include <optional>
#include <signal.h>
#include <string>
#include <string_view>

namespace zov {

class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now; false when the system reports an error (a delayed write failure).
    bool close();

private:
    int fd_ = -1;
};

// While it lives, SIGPIPE is held back from the calling thread, so that a write to a pipe whose
// reader has gone fails (EPIPE) instead of ending the process. A SIGPIPE raised meanwhile is
// taken off before the thread's signal mask is restored. Made and dropped on one thread.
class PipeSignalBlock {
public:
    PipeSignalBlock();
    ~PipeSignalBlock();
    PipeSignalBlock(const PipeSignalBlock&) = delete;
    PipeSignalBlock& operator=(const PipeSignalBlock&) = delete;

private:
    sigset_t previous_{};
    bool wasPending_ = false;
};

FileDescriptor openForReading(const std::string& path);

// Creates or truncates `path` for writing (mode 0666 less the umask). With `followLinks` false a
// symbolic link in the last component is refused instead of written through.
FileDescriptor createForWriting(const std::string& path, bool followLinks = true);

bool writeAll(int fd, std::string_view data);
bool writeAllAt(int fd, std::string_view data, std::uint64_t offset);

// Reads `size` bytes from `offset` into `buffer`; false when fewer are available.
bool readExactlyAt(int fd, char* buffer, std::size_t size, std::uint64_t offset);

// The size of an open file; nothing when the system cannot tell.
std::optional<std::uint64_t> fileSize(int fd);

// The whole content of an open file from its current position.
std::optional<std::string> readRest(int fd);

bool isRegularFile(const std::string& path);

} // namespace zov
