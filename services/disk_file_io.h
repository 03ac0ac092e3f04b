// Whole-file reads with a size bound, and writes that replace a file only once the new content
// is complete on disk, so that a full disk or a killed engine never leaves half a file.
#pragma once

#include "replacement_file.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace zov {

// The largest file read whole into a script value (256 MiB): a larger one is a read failure
// rather than an attempt to hold gigabytes in memory.
inline constexpr std::uint64_t kMaxLoadBytes = std::uint64_t{256} << 20;

struct LoadedFile {
    std::string bytes;   // what was read, NUL bytes included
    bool failed = false; // the file opened but could not be read whole, or is too large
};

// Reads a file whole, to its end whatever size it reports. A path that cannot be opened, or
// that names a folder, gives no bytes and no failure. Special files (pipes, devices) are opened
// without waiting and read as empty. Content beyond `limit` bytes is a failure with no bytes.
LoadedFile loadWholeFile(const std::string& path, std::uint64_t limit = kMaxLoadBytes);

// The permissions a copy gets: the source's, or the source's with write permission for the owner
// (a copy is never read-only).
enum class CopiedMode { Same, OwnerWritable };

// Copies a regular file with its modification time, through a replacement of the target. False
// when the source is no regular file, when both name the same file, and for an existing target
// with OnlyWhenAbsent.
bool copyFile(const std::string& source, const std::string& target, Replace replace,
              CopiedMode mode);

// Replaces the file `target` by `data`, wholly or not at all.
bool replaceFileContent(const std::string& target, std::string_view data);

} // namespace zov
