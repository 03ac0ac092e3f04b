// Paths as scripts give them, and the wildcard listings of the disk command.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zov {

// A script's path for the file system: "\" is a separator like "/".
std::string diskPath(std::string_view scriptPath);

// Whether `name` matches `pattern`, where "*" stands for any run of characters and "?" for
// one; "*.*" matches every name, with or without a dot. Letters compare with their case, as the
// file system compares them.
bool matchesWildcard(std::string_view pattern, std::string_view name);

bool hasWildcard(std::string_view text);

enum class EntryKind { Files, Folders };

// The names (without folder) of the entries of the pattern's folder whose names match its last
// component, "." and ".." left out, in byte order. Files are all entries that are not folders.
std::vector<std::string> matchingEntries(const std::string& pattern, EntryKind kind);

} // namespace zov
