// Output files that are either complete or absent.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zov::tool {

// Writes `data` to a temporary file beside `target` and renames it into place, so that
// `target` is never left half written. Returns an error text on failure, when no temporary
// file remains and `target` is as it was. A FIFO or a character device as `target` is written
// into instead (one nobody reads is a failure at once).
std::optional<std::string> writeFileAtomically(const std::filesystem::path& target,
                                               std::string_view data);

} // namespace zov::tool
