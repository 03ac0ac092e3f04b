// Files replaced as a whole: the new content goes to a file beside the target and is renamed
// over it once complete, so that a failure or a killed process never leaves a half-written
// target. Only a regular file is ever renamed over: a FIFO or a character device in the
// target's place is written into, or refused, and stays where it is.
#pragma once

#include "file_io.h"

#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace zov {

enum class Replace { Always, OnlyWhenAbsent };

// What a replacement does with a FIFO or a character device in the target's place. WriteInto
// writes into it, as someone naming /dev/null or a pipe asks; a FIFO that nobody reads fails at
// once instead of waiting for a reader. Refuse gives an invalid replacement, for writers that
// need a file they can seek in. Other special files (block devices, sockets) are always refused.
enum class SpecialTarget { WriteInto, Refuse };

// Renames `from` to `to`; with OnlyWhenAbsent an existing `to` makes it fail.
bool renamePath(const std::string& from, const std::string& to, Replace replace);

// A new file beside a target, renamed over the target on commit. Until then the target is
// untouched; a replacement dropped without commit removes its file.
class ReplacementFile {
public:
    // A target that is a symbolic link is replaced where the link points. A target that exists
    // but is a folder or cannot be written gives an invalid replacement.
    ReplacementFile(const std::string& target, SpecialTarget special);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    bool valid() const { return file_.valid(); }
    int fd() const { return file_.get(); }
    // Permission bits: at first those of the replaced file, or 0666 less the umask. A special
    // file written into keeps its own, as it keeps its modification time.
    bool setMode(mode_t mode);
    bool setModificationTime(const struct timespec& time);

    // Flushes the content to disk and renames it into place. False leaves the target as it was.
    // A special file written into has its content already: commit closes it, and fails with
    // OnlyWhenAbsent, as it was there.
    bool commit(Replace replace = Replace::Always);

private:
    void openSpecial(const struct stat& existing);

    std::string target_;
    std::string temporary_;
    // Declared before the file, so that it is dropped after the file is closed.
    std::optional<PipeSignalBlock> pipeSignals_;
    FileDescriptor file_;
    bool writesInto_ = false;
};

} // namespace zov
