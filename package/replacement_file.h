// Files replaced as a whole: the new content goes to a file beside the target and is renamed
// over it once complete, so that a failure or a killed process never leaves a half-written
// target.
#pragma once

#include "file_io.h"

#include <string>
#include <sys/types.h>

namespace zov {

enum class Replace { Always, OnlyWhenAbsent };

// Renames `from` to `to`; with OnlyWhenAbsent an existing `to` makes it fail.
bool renamePath(const std::string& from, const std::string& to, Replace replace);

// A new file beside a target, renamed over the target on commit. Until then the target is
// untouched; a replacement dropped without commit removes its file.
class ReplacementFile {
public:
    // A target that is a symbolic link is replaced where the link points. A target that exists
    // but is a folder or cannot be written gives an invalid replacement.
    explicit ReplacementFile(const std::string& target);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    bool valid() const { return file_.valid(); }
    int fd() const { return file_.get(); }
    // Permission bits: at first those of the replaced file, or 0666 less the umask.
    bool setMode(mode_t mode);

    // Flushes the content to disk and renames it into place. False leaves the target as it was.
    bool commit(Replace replace = Replace::Always);

private:
    std::string target_;
    std::string temporary_;
    FileDescriptor file_;
};

} // namespace zov
