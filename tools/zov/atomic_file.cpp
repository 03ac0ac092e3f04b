/*
 * Implements writeFileAtomically on top of ReplacementFile, and turns each failure into a one-line
 * message that names the step, the target and the system's error text.
 */
#include "atomic_file.h"

#include "replacement_file.h"

#include <cerrno>
#include <cstring>

namespace zov::tool {

namespace {

std::string failure(std::string_view what, const std::filesystem::path& path, int error) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

} // namespace

std::optional<std::string> writeFileAtomically(const std::filesystem::path& target,
                                               std::string_view data) {
    ReplacementFile file(target.string(), SpecialTarget::WriteInto);
    if (!file.valid()) return failure("cannot create a file beside", target, errno);
    if (writeAll(file.fd(), data) && file.commit()) return std::nullopt;
    // failure() runs before `file` is destroyed, so whatever the destructor does cannot change
    // errno before it is read.
    return failure("cannot write", target, errno);
}

} // namespace zov::tool
