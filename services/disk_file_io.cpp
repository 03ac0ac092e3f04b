/*
 * Reads a file whole into memory under a byte bound, and writes files through a ReplacementFile
 * whose commit puts the new content in place. loadWholeFile ignores the reported size as a limit
 * and reads in 64 KiB chunks until end of file. copyFile and replaceFileContent both stream into
 * the ReplacementFile's descriptor and commit only after every write has succeeded, so any early
 * return leaves the commit undone.
 */
#include "disk_file_io.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zov {
LoadedFile loadWholeFile(const std::string& path, std::uint64_t limit) {
    LoadedFile loaded;
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    // A folder or an unopenable path returns empty bytes with failed still false.
    if (!file.valid() || ::fstat(file.get(), &info) != 0 || S_ISDIR(info.st_mode)) return loaded;
    // Pipes and devices also read as empty and not failed, so a script never waits on them.
    if (!S_ISREG(info.st_mode)) return loaded;
    const auto length = static_cast<std::uint64_t>(info.st_size);
    // A reported size of 300 MiB against the 256 MiB default fails before any read.
    if (length > limit) {
        loaded.failed = true;
        return loaded;
    }
    // The size is a hint only: files of the kernel (/proc, /sys) report 0 or a page whatever
    // they hold, and a file may change while it is read. The read goes on to the end.
    loaded.bytes.reserve(static_cast<std::size_t>(length));
    std::vector<char> chunk(std::size_t{1} << 16);
    for (;;) {
        const ssize_t count = ::read(file.get(), chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR) continue;
        if (count == 0) break;
        if (count < 0) {
            // An error part way: what arrived is kept.
            loaded.failed = true;
            break;
        }
        // With a limit of 100, 90 bytes held and 20 more read, 110 exceeds the limit, so the bytes
        // are cleared and the result is a failure.
        if (loaded.bytes.size() + static_cast<std::uint64_t>(count) > limit) {
            loaded.failed = true;
            loaded.bytes.clear();
            break;
        }
        loaded.bytes.append(chunk.data(), static_cast<std::size_t>(count));
    }
    return loaded;
}

bool replaceFileContent(const std::string& target, std::string_view data) {
    ReplacementFile file(target, SpecialTarget::WriteInto);
    return file.valid() && writeAll(file.fd(), data) && file.commit();
}

bool copyFile(const std::string& source, const std::string& target, Replace replace,
              CopiedMode mode) {
    FileDescriptor input(::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat from {};
    if (!input.valid() || ::fstat(input.get(), &from) != 0 || !S_ISREG(from.st_mode)) return false;
    struct stat existing {};
    // The check follows links, so two names that reach one file by any route are refused.
    if (::stat(target.c_str(), &existing) == 0 &&
        (replace == Replace::OnlyWhenAbsent ||
         (existing.st_dev == from.st_dev && existing.st_ino == from.st_ino)))
        return false;
    ReplacementFile output(target, SpecialTarget::WriteInto);
    if (!output.valid()) return false;
    std::vector<char> chunk(1 << 16);
    for (;;) {
        const ssize_t got = ::read(input.get(), chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        if (!writeAll(output.fd(), std::string_view(chunk.data(), static_cast<std::size_t>(got))))
            return false;
    }
    // The mask 07777 keeps setuid, setgid and sticky bits. A 0444 source copied as OwnerWritable
    // gets 0644.
    const mode_t permissions =
        (from.st_mode & 07777) | (mode == CopiedMode::OwnerWritable ? S_IWUSR : 0);
    // The Replace choice goes to commit as well as to the earlier check on the target.
    return output.setMode(permissions) && output.setModificationTime(from.st_mtim) &&
           output.commit(replace);
}

} // namespace zov
