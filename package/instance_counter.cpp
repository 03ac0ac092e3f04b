/*
 * Counts running instances through byte locks in a lock file for each name. Each instance holds an
 * open-file-description lock on one byte from 0 to kInstanceCapacity-1, and counting asks the
 * kernel which of those bytes other descriptions have locked. Because such locks belong to the
 * open file description, a count taken on a fresh descriptor also sees the caller's own lock. A
 * lock goes away when the descriptor that holds it is closed.
 */
#include "instance_counter.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace zov {

namespace {

constexpr std::size_t kLongestFileName = 200;

int openLockFile(const std::string& folder, std::string_view name) {
    std::string path = folder;
    // Adds a slash only when the folder is not empty and lacks one; an empty folder gives a path
    // relative to the working directory.
    if (!path.empty() && !path.ends_with('/')) path.push_back('/');
    path += counterFileName(name);
    int fd;
    do {
        // O_NOFOLLOW refuses a symbolic link in place of the lock file; mode 0600 applies only
        // when the file is created.
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

struct flock byteLock(short type, off_t start, off_t length) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    return lock;
}

// The locks held by others within [start, end): each query names one holder, and the parts on
// either side of it are searched again.
int countLocks(int fd, off_t start, off_t end) {
    if (start >= end) return 0;
    struct flock lock = byteLock(F_WRLCK, start, end - start);
    // A write-lock probe reports any lock by another description that overlaps the range; F_UNLCK
    // back means the range is free.
    if (::fcntl(fd, F_OFD_GETLK, &lock) != 0 || lock.l_type == F_UNLCK) return 0;
    const off_t lockEnd = lock.l_len == 0 ? end : lock.l_start + lock.l_len;
    // An l_len of 0 reaches to end of file, so the right side is empty. For example, with locks on
    // bytes 2 and 5 in [0,8), one query finds byte 2, then [0,2) finds none and [3,8) finds byte
    // 5, giving 2.
    return 1 + countLocks(fd, start, lock.l_start) + countLocks(fd, lockEnd, end);
}

} // namespace

std::string counterFileName(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string file;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // Only ASCII letters, digits, underscore and hyphen stay as they are; every other byte
        // becomes % and two uppercase hex digits, so "a.b" becomes a%2Eb.
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (plain) {
            file.push_back(c);
        } else {
            file.push_back('%');
            file.push_back(kHex[byte >> 4]);
            file.push_back(kHex[byte & 15]);
        }
    }
    // Beyond 200 characters, the name keeps its first 183 characters, then a tilde and 16 hex
    // digits of a hash, exactly 200 before ".lock". The hash covers the whole name, so long names
    // sharing a prefix are told apart.
    if (file.size() > kLongestFileName) {
        std::uint64_t hash = 0xCBF29CE484222325ull; // FNV-1a of the whole name
        for (const char c : name)
            hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
        file.resize(kLongestFileName - 17);
        file.push_back('~');
        for (int shift = 60; shift >= 0; shift -= 4)
            file.push_back(kHex[(hash >> shift) & 15]);
    }
    return file + ".lock";
}

InstanceCounter InstanceCounter::open(const std::string& folder, std::string_view name) {
    InstanceCounter counter;
    FileDescriptor file(openLockFile(folder, name));
    if (!file.valid()) return counter;
    // Take the first free place; a place another holder has is refused at once.
    for (off_t place = 0; place < kInstanceCapacity; ++place) {
        struct flock lock = byteLock(F_WRLCK, place, 1);
        // F_OFD_SETLK does not wait; on success the counter keeps the descriptor and, with it, the
        // lock.
        if (::fcntl(file.get(), F_OFD_SETLK, &lock) == 0) {
            counter.file_ = std::move(file);
            return counter;
        }
        // EAGAIN or EACCES means the byte is taken. Any other error ends the search, and the
        // counter then holds no descriptor, as it does when every place is taken.
        if (errno != EAGAIN && errno != EACCES) break;
    }
    return counter;
}

int CountInstances(const std::string& folder, std::string_view name) {
    const FileDescriptor file(openLockFile(folder, name));
    // A lock file that cannot be opened counts as zero instances.
    return file.valid() ? countLocks(file.get(), 0, kInstanceCapacity) : 0;
}

} // namespace zov
